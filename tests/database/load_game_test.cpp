/*
 * Covers loading one game from a database: replaying the stored move slots into the fixture's
 * game, stopping at a given move, and dealing with broken slots, missing late-move files, an
 * unreadable comment block and a handicap placeholder. The fixture starts each test with an empty
 * plus set. StoreEncoded writes a generated game to both the plain and plus files under one chain
 * number, while StoreSlots writes raw slots so bad bytes can be placed exactly; each test then
 * loads by record number through Load or LoadGame directly.
 */
#include "database/load_game.h"

#include <gtest/gtest.h>

#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database_test_support.h"
#include "model/notation.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::GameCodes;
using testing::MakeGame;
using testing::ReadAll;
using testing::WriteAll;

// The message every broken-slot case must show, word for word.
constexpr const char* kBroken = "棋譜の一部が壊れています。\r\rこの棋譜は使用できません！";

class LoadGameTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    CreatePlus();
  }
  // Appends a game whose .kif record holds exactly these slots.
  void StoreSlots(const std::vector<MoveSlot>& first) {
    // Unused slots stay zero; a zero slot is where the replay ends.
    MoveSlots slots{};
    std::copy(first.begin(), first.end(), slots.begin());
    IndexRecord index;
    ASSERT_TRUE(
        StoreGame(Idx(), DatabaseKind::kPlain, index, slots, kAppendGame, false, messages_));
  }
  // The request fields are, in order: record number, chain number, handicap, whether to build the
  // per-move lines, and the move to stop at (0 loads the whole game).
  LoadedGame Load(std::int32_t n, int c, int handicap, bool lists, int stop = 0) {
    return LoadGame(Idx(), DatabaseKind::kPlus, {n, c, handicap, lists, stop}, game_, messages_);
  }
  // Stores a game of `moves` generated moves and remembers the chain number StoreGame gave it, so
  // the test can pass it back when loading; returns -1 if storing fails.
  std::int32_t StoreEncoded(int handicap, int moves) {
    const TKifData game = MakeGame(handicap, GameCodes(handicap, moves));
    const EncodedMoves encoded = EncodeMoves(game);
    IndexRecord index;
    index.handicap = static_cast<std::uint16_t>(handicap);
    const auto n =
        StoreGame(Idx(), DatabaseKind::kPlus, index, encoded.slots, kAppendGame, false, messages_);
    PlusIndexRecord plus;
    plus.chainNumber = index.chainNumber;
    StorePlusGame(Idx(), plus, encoded.block, false, kAppendGame, messages_);
    chain_ = index.chainNumber;
    return n.value_or(-1);
  }

  TKifData game_;
  int chain_ = 0;
  RecordedMessages messages_;
};

// Record 0 and record 1 of an empty set both fail quietly, and the game already in memory keeps
// its one move.
TEST_F(LoadGameTest, NoRecordLeavesTheGameAlone) {
  game_ = MakeGame(0, {"7776 "});
  EXPECT_FALSE(Load(0, 0, 0, true).loaded);
  EXPECT_FALSE(Load(1, 0, 0, true).loaded);
  EXPECT_EQ(game_.moveCount, 1);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LoadGameTest, StopCountGivesTheLineOfThatMove) {
  const std::int32_t n = StoreEncoded(0, 20);
  const LoadedGame all = Load(n, 0, 0, true);
  // One line per move plus a closing result line: 21 for 20 moves.
  ASSERT_EQ(all.moveLines.size(), 21u);
  EXPECT_TRUE(all.text.empty());
  EXPECT_EQ(all.moveLines.back(), ResultLine(20, '0', game_.result));
  // Without the lists, stop 3 returns just the third move's line and leaves the game at three
  // moves.
  const LoadedGame third = Load(n, 0, 0, false, 3);
  EXPECT_EQ(third.text, all.moveLines[2]);
  EXPECT_TRUE(third.moveLines.empty());
  EXPECT_EQ(game_.moveCount, 3);
  // A stop past the last move yields this fixed text instead of a move line.
  EXPECT_EQ(Load(n, 0, 0, false, 21).text, "999  終局");
}

struct BrokenCase {
  const char* why;
  std::vector<MoveSlot> slots;
  int movesKept;
};

// Bad bytes end the replay with the message; the moves before them stay.
TEST_F(LoadGameTest, BrokenSlotsStopTheReplay) {
  // {52, 61} is a valid first move, so cases that break at the second slot keep one move; the
  // empty-origin case breaks at once and keeps none.
  const BrokenCase cases[] = {
      {"square above 81", {{52, 61}, {90, 21}}, 1},
      {"destination 0 after 100", {{52, 61}, {100, 21}}, 1},
      {"drop ordinal beyond the hand", {{52, 61}, {StoredSquare(5, 5), 101}}, 1},
      {"empty origin", {{StoredSquare(5, 5), StoredSquare(5, 6)}}, 0},
      {"origin 0", {{52, 61}, {52, 0}}, 1},
  };
  // All cases are stored first, so case k is record k in the loop below.
  for (const BrokenCase& c : cases) {
    StoreSlots(c.slots);
  }
  std::int32_t n = 0;
  for (const BrokenCase& c : cases) {
    ++n;
    // Cleared per case so each load is checked for exactly one message.
    messages_.shown.clear();
    const LoadedGame result =
        LoadGame(Idx(), DatabaseKind::kPlain, {n, 0, 0, true, 0}, game_, messages_);
    EXPECT_TRUE(result.loaded) << c.why;
    EXPECT_FALSE(result.complete) << c.why;
    EXPECT_EQ(game_.moveCount, c.movesKept) << c.why;
    ASSERT_EQ(messages_.shown.size(), 1u) << c.why;
    EXPECT_EQ(messages_.shown[0].text, kBroken);
  }
}

// Moves past the 256th live in the chain files: without .kp2 the late moves still load but with
// zero times, while the 256th keeps the time the game builder gave it; without .kf2 as well the
// game stops at 256 moves, and neither case is reported.
TEST_F(LoadGameTest, MissingKp2GivesLateMovesWithoutTimes) {
  const std::int32_t n = StoreEncoded(0, 300);
  ASSERT_EQ(chain_, 1);
  std::filesystem::remove(File("games.kp2"));
  const LoadedGame result = Load(n, chain_, 0, true);
  EXPECT_TRUE(result.complete);
  ASSERT_EQ(game_.moveCount, 300);
  EXPECT_EQ(game_.moves[256].time, 10 + 256);
  EXPECT_EQ(game_.moves[257].time, 0);
  std::filesystem::remove(File("games.kf2"));
  Load(n, chain_, 0, true);
  EXPECT_EQ(game_.moveCount, 256);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LoadGameTest, UnreadableBlockGivesZerosAndAMessage) {
  const std::int32_t n = StoreEncoded(0, 30);
  // A block of zeros in place of the real file can't be read as this game's data: the moves still
  // load in full, times read as zero and one read error naming the file is shown.
  WriteAll(File("games.kpf"), Bytes(100, 0));
  const LoadedGame result = Load(n, 0, 0, true);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(game_.moveCount, 30);
  EXPECT_EQ(game_.moves[1].time, 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, File("games.kpf").string() + " 読込エラー！");
}

// A handicap of 12 writes a 255,255 slot ahead of the first real move; loading must skip it, so
// five stored moves load as five.
TEST_F(LoadGameTest, HandicapPlaceholderIsNotAMove) {
  const std::int32_t n = StoreEncoded(12, 5);
  const Bytes kif = ReadAll(File("games.kif"));
  EXPECT_EQ(kif[0], 255);
  EXPECT_EQ(kif[1], 255);
  EXPECT_EQ(kif[2], StoredSquare(5, 5));
  EXPECT_EQ(kif[3], 101);  // the first of three pawns in 上手's hand
  Load(n, 0, 12, true);
  EXPECT_EQ(game_.moveCount, 5);
  EXPECT_EQ(game_.moves[1].Code(), "0155 ");
  EXPECT_EQ(game_.handicap, 'Z');
}

}  // namespace
}  // namespace sorvi
