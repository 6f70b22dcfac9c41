// A plus database in a temporary folder holding games played on the game record, for
// the comment and time tests.
#pragma once

#include <filesystem>
#include <string>

#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database/plus_index_record.h"
#include "database_test_support.h"

namespace sorvi::testing {

class StoredGameTest : public DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    CreatePlus();
  }
  // Stores a game of `count` moves (times 10 + move number) and returns its number; the
  // game as played is kept in `game_`.
  std::int32_t Store(int handicap, int count, std::uint16_t endingTime = 0) {
    game_ = MakeGame(handicap, GameCodes(handicap, count));
    const EncodedMoves encoded = EncodeMoves(game_);
    IndexRecord index;
    index.handicap = static_cast<std::uint16_t>(handicap);
    const std::int32_t n =
        StoreGame(Idx(), DatabaseKind::kPlus, index, encoded.slots, kAppendGame, false, messages_)
            .value_or(-1);
    PlusIndexRecord plus;
    ComposePlusIndexRecord("", "", index, encoded.storedMoves, game_, plus);
    plus.endingTime = endingTime;
    EXPECT_EQ(StorePlusGame(Idx(), plus, encoded.block, false, kAppendGame, messages_), n);
    return n;
  }
  // Makes every later open of the .kpf fail: a folder stands in its place.
  void BreakBlockFile() {
    const std::filesystem::path kpf = File("games.kpf");
    std::filesystem::remove(kpf);
    std::filesystem::create_directory(kpf);
  }

  TKifData game_;
  RecordedMessages messages_;
};

}  // namespace sorvi::testing
