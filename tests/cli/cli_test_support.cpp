/*
 * Runs the built sorvi binary through the shell and captures what it prints, and writes test games
 * into databases through the same library calls the main program uses. Sorvi merges stderr into
 * the captured text and turns anything but a normal exit into code -1. GameCount reads the count
 * back out of `sorvi check`. CliTest gives each test its own folder, named after the process id
 * and the test, and removes it afterwards. StoreTestGame works in order: it resolves and encodes
 * the moves, stores the index and move slots, and then, for plus databases only, adds move times,
 * an optional comment and the plus index record.
 */
#include "cli_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "database/comment_file.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database/plus_index_record.h"
#include "model/kif_data.h"

namespace sorvi::clitest {

namespace fs = std::filesystem;

RunResult Sorvi(const std::string& args) {
  const std::string command = std::string(SORVI_CLI) + " " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int status = pclose(p);
  // A run ended by a signal leaves WIFEXITED false and is reported as -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int GameCount(const std::string& db) {
  const std::string out = Sorvi("check " + db).out;
  const std::size_t at = out.find(" games");
  // The count is the number between the last ", " before " games" and that word: "2 sound plus
  // database, 0 games" gives 0.
  const std::size_t from = out.rfind(", ", at);
  return at == std::string::npos || from == std::string::npos
             ? -1
             : std::stoi(out.substr(from + 2, at - from - 2));
}

void CliTest::SetUp() {
  dir_ =
      fs::temp_directory_path() / ("sorvi-cli-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

void CliTest::TearDown() { fs::remove_all(dir_); }

void StoreTestGame(const std::string& idxPath, DatabaseKind kind, const TestGame& game) {
  RecordedMessages messages;
  TKifData record;
  record.ResetHeader(game.index.handicap);
  record.SetUpStandard();
  for (const std::string& code : game.moves) {
    const int j = record.moveCount + 1;
    ASSERT_TRUE(record.ResolveMoveCode(code, record.SideOfMove(j), 0)) << code;
    record.ApplyMove(0);
  }
  EncodedMoves encoded = EncodeMoves(record);
  ASSERT_TRUE(encoded.complete);
  IndexRecord index = game.index;
  ASSERT_TRUE(StoreGame(idxPath, kind, index, encoded.slots, kAppendGame, false, messages));
  if (kind != DatabaseKind::kPlus) return;
  // For a handicap game the block entries sit one place later: with handicap 1, move 1's time goes
  // into block[1].
  const int offset = game.index.handicap != 0 ? 1 : 0;
  for (int j = 1; j <= encoded.storedMoves; ++j) {
    encoded.block[j - 1 + offset].time = static_cast<std::uint16_t>(10 * j);
  }
  if (game.commentOn != 0) {
    // The comment is written first because its file and number must be set in the move's entry
    // before StorePlusGame writes the block.
    const CommentWriteResult c = WriteComment(idxPath, 0, 0, game.comment, messages);
    ASSERT_TRUE(c.Ok());
    PlusMoveEntry& entry = encoded.block[game.commentOn - 1 + offset];
    entry.SetCommentFile(static_cast<std::uint8_t>(c.file));
    entry.commentNumber = static_cast<std::uint16_t>(c.number);
  }
  PlusIndexRecord plus;
  ComposePlusIndexRecord("", "", index, encoded.storedMoves, record, plus);
  ASSERT_TRUE(StorePlusGame(idxPath, plus, encoded.block, false, kAppendGame, messages));
}

}  // namespace sorvi::clitest
