// Running the real sorvi program on databases in a temporary folder, and storing games
// into them as the main program saves them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "database/index_record.h"

namespace sorvi::clitest {

struct RunResult {
  int code;
  std::string out;  // stdout and stderr together
};

// Runs `sorvi <args>` through the shell.
RunResult Sorvi(const std::string& args);

// The game count `sorvi check` reports; -1 when it reports none.
int GameCount(const std::string& db);

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

struct TestGame {
  IndexRecord index;               // date, players, result, handicap...
  std::vector<std::string> moves;  // move codes such as "7776 "
  int commentOn = 0;               // the move (from 1) that gets `comment`; 0 = none
  std::string comment;             // Shift-JIS
};

// Appends the game to the database; in a plus database move j takes 10 * j seconds.
void StoreTestGame(const std::string& idxPath, DatabaseKind kind, const TestGame& game);

}  // namespace sorvi::clitest
