/*
 * Stores games into the on-disk database files and reads them back. StoreGame writes the index
 * record and move slots, StorePlusGame the plus index record and the block of per-move times and
 * comments, and LoadGame, ReadMoveSlots and ReadPlusMoveBlock read them. Each test starts from the
 * empty plus set that CreatePlus writes, then checks loaded games as well as file sizes and raw
 * record bytes. Moves past slot 256 go to overflow records in games.kf2 and games.kp2, chosen by
 * the index record's chain number. The tests cover allocating and releasing that number, refusing
 * game numbers past the end, rollback after a failed append, and single-entry edits.
 */
#include "database/move_storage.h"

#include <gtest/gtest.h>

#include "database/load_game.h"
#include "database/move_encoding.h"
#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::GameCodes;
using testing::MakeGame;
using testing::ReadAll;
using testing::SizeOf;
using testing::WriteAll;

class MoveStorageTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    // CreatePlus runs after the base SetUp, so every test begins with a fresh, empty plus set in
    // the temporary folder.
    DatabaseFolder::SetUp();
    CreatePlus();
  }
  struct Stored {
    std::int32_t n = 0;
    IndexRecord index;
    EncodedMoves encoded;
  };
  // Encodes and stores a game of `count` moves; move j gets comment file j % 16 and
  // comment number 3j on every fifth move.
  Stored StoreNew(int handicap, int count, DatabaseKind kind = DatabaseKind::kPlus,
                  std::int32_t n = kAppendGame) {
    Stored s;
    const TKifData game = MakeGame(handicap, GameCodes(handicap, count));
    s.encoded = EncodeMoves(game);
    EXPECT_TRUE(s.encoded.complete);
    // In handicap games the block's entry 0 is the placeholder, so move j sits in entry j rather
    // than j − 1.
    const int offset = handicap != 0 ? 1 : 0;
    for (int j = 1; j <= s.encoded.storedMoves; ++j) {
      PlusMoveEntry& e = s.encoded.block[j - 1 + offset];
      e.SetCommentFile(static_cast<std::uint8_t>(j % 16));
      if (j % 5 == 0) e.commentNumber = static_cast<std::uint16_t>(3 * j);
    }
    s.index.handicap = static_cast<std::uint16_t>(handicap);
    // A failed store shows up as -1, which no game number matches.
    s.n = StoreGame(Idx(), kind, s.index, s.encoded.slots, n, false, messages_).value_or(-1);
    if (kind == DatabaseKind::kPlus) {
      PlusIndexRecord plus;
      ComposePlusIndexRecord("", "", s.index, s.encoded.storedMoves, game, plus);
      // Both stores get the same n, and the plus store must return the game number StoreGame
      // chose, keeping the .idx and .ipx records of one game in step.
      EXPECT_EQ(StorePlusGame(Idx(), plus, s.encoded.block, false, n, messages_), s.n);
    }
    return s;
  }
  Bytes Record(const char* name, std::size_t size, std::size_t index) {
    const Bytes all = ReadAll(File(name));
    // Returns empty Bytes when the file does not reach the requested record.
    if (all.size() < (index + 1) * size) return {};
    return Bytes(all.begin() + index * size, all.begin() + (index + 1) * size);
  }

  RecordedMessages messages_;
};

TEST_F(MoveStorageTest, GamesComeBackWithTheirMovesTimesAndComments) {
  struct Case {
    int handicap;
    int moves;
  };
  std::vector<Case> cases;
  for (int handicap : {0, 2, 12}) {
    for (int moves : {1, 256, 257, 511, 512}) cases.push_back({handicap, moves});
  }
  std::vector<Stored> stored;
  // The fifteen games go into one set in order, so case i becomes game i + 1.
  for (const Case& c : cases) stored.push_back(StoreNew(c.handicap, c.moves));
  DatabaseState state;
  ASSERT_EQ(CheckDatabase(Idx(), state, messages_), CheckResult::kPlus);
  EXPECT_EQ(state.gameCount, static_cast<std::int64_t>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << "handicap " << c.handicap << ", " << c.moves << " moves");
    const int offset = c.handicap != 0 ? 1 : 0;
    // A game has kSlotCount slots, and the handicap placeholder uses one of them. For example, 512
    // handicap moves keep only 511.
    const int expected = std::min(c.moves, kSlotCount - offset);
    EXPECT_EQ(stored[i].n, static_cast<std::int32_t>(i + 1));
    // A chain number is given exactly when the slots used, placeholder included, exceed 256.
    EXPECT_EQ(stored[i].index.chainNumber != 0, expected + offset > 256);
    const TKifData original = MakeGame(c.handicap, GameCodes(c.handicap, c.moves));
    TKifData loaded;
    const LoadedGame result = LoadGame(
        Idx(), DatabaseKind::kPlus, {stored[i].n, stored[i].index.chainNumber, c.handicap, true, 0},
        loaded, messages_);
    ASSERT_TRUE(result.loaded);
    EXPECT_TRUE(result.complete);
    ASSERT_EQ(loaded.moveCount, expected);
    EXPECT_EQ(result.moveLines.size(), static_cast<std::size_t>(expected + 1));
    for (int j = 1; j <= expected; ++j) {
      const MoveRecord& m = loaded.moves[j];
      ASSERT_EQ(m.Code(), original.moves[j].Code()) << "move " << j;
      // MakeGame gives move j the time 10 + j, and StoreNew set the comment file and number, so
      // all three survive the round trip.
      EXPECT_EQ(m.time, 10 + j) << "move " << j;
      EXPECT_EQ(m.commentFile, j % 16) << "move " << j;
      EXPECT_EQ(m.commentNumber, j % 5 == 0 ? 3 * j : 0) << "move " << j;
    }
  }
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MoveStorageTest, OverflowStartsAtSlot257) {
  const Stored even256 = StoreNew(0, 256);
  // 256 moves fit in the .kif record, so no chain number is taken and games.kp2 is not even
  // created.
  EXPECT_EQ(even256.index.chainNumber, 0);
  EXPECT_FALSE(std::filesystem::exists(File("games.kp2")));
  const Stored even257 = StoreNew(0, 257);
  EXPECT_EQ(even257.index.chainNumber, 1);
  EXPECT_EQ(SizeOf(File("games.kf2")), 512u);
  // Chain 1 uses kf2 record 0 but kp2 record 1, so kp2 grows to two records.
  EXPECT_EQ(SizeOf(File("games.kp2")), 2u * 2048);
  const Bytes kf2 = Record("games.kf2", 512, 0);
  EXPECT_EQ(kf2[0], even257.encoded.slots[256].destination);
  EXPECT_EQ(kf2[1], even257.encoded.slots[256].origin);
  // The 257th move is kf2's first slot, and the bytes after the last move stay zero.
  EXPECT_EQ(kf2[2], 0);
  const Bytes idx = Record("games.idx", 32, 2);
  // Byte 30 of a game's 32-byte .idx record holds the chain number, here of game 2, whose record
  // follows the header. Byte 194 of its 256-byte .ipx record (index 1) holds it too.
  EXPECT_EQ(idx[30], 1);
  EXPECT_EQ(Record("games.ipx", 256, 1)[194], 1);
  // A handicap game of 256 moves reaches slot 257; entry 256 holds move 256.
  const Stored handicap256 = StoreNew(2, 256);
  EXPECT_EQ(handicap256.index.chainNumber, 2);
  // Chain 2 is kp2 record 2. Its first entry is block entry 256, which holds move 256 because of
  // the placeholder.
  const Bytes kp2 = Record("games.kp2", 2048, 2);
  EXPECT_EQ(static_cast<std::int8_t>(kp2[0]), handicap256.encoded.block[256].destination);
  EXPECT_EQ(kp2[6] | (kp2[7] << 8), 10 + 256);  // the time of move 256
  // Byte 0 of the .idx header record holds the game count.
  EXPECT_EQ(Record("games.idx", 32, 0)[0], 3);  // header count
}

TEST_F(MoveStorageTest, ShrinkingBelowSlot257FreesTheChain) {
  Stored game = StoreNew(0, 300);
  ASSERT_EQ(game.index.chainNumber, 1);
  const TKifData shorter = MakeGame(0, GameCodes(0, 100));
  const EncodedMoves encoded = EncodeMoves(shorter);
  // Rewriting game 1 with 100 moves needs no overflow, so the chain is released in the caller's
  // index record, in byte 30 of the .idx record and in the zeroed kf2 record.
  ASSERT_EQ(StoreGame(Idx(), DatabaseKind::kPlus, game.index, encoded.slots, 1, false, messages_),
            1);
  EXPECT_EQ(game.index.chainNumber, 0);
  EXPECT_EQ(Record("games.idx", 32, 1)[30], 0);
  EXPECT_EQ(Record("games.kf2", 512, 0), Bytes(512, 0));
  EXPECT_EQ(Record("games.kp2", 2048, 0)[0], 0x00);
  EXPECT_EQ(Record("games.idx", 32, 0)[0], 1);  // still one game
}

TEST_F(MoveStorageTest, InfoOnlyKeepsTheStoredMoves) {
  Stored game = StoreNew(0, 40);
  const Bytes kifBefore = ReadAll(File("games.kif"));
  const Bytes kpfBefore = ReadAll(File("games.kpf"));
  game.index.year = 2001;
  const MoveSlots other = EncodeMoves(MakeGame(0, GameCodes(0, 3))).slots;
  // With the info-only flag true, the slot and block arguments are ignored and the .kif and .kpf
  // stay byte-identical. The index record is still rewritten: byte 8 holds the year's low byte.
  ASSERT_EQ(StoreGame(Idx(), DatabaseKind::kPlus, game.index, other, 1, true, messages_), 1);
  ASSERT_EQ(StorePlusGame(Idx(), PlusIndexRecord{}, PlusMoveBlock{}, true, 1, messages_), 1);
  EXPECT_EQ(ReadAll(File("games.kif")), kifBefore);
  EXPECT_EQ(ReadAll(File("games.kpf")), kpfBefore);
  EXPECT_EQ(Record("games.idx", 32, 1)[8], 2001 & 0xFF);
}

TEST_F(MoveStorageTest, AGameNumberPastTheEndIsRefused) {
  StoreNew(0, 10);
  const Bytes idxBefore = ReadAll(File("games.idx"));
  IndexRecord index;
  // One game is stored, so game 3 is beyond the end. Each store refuses with one message and
  // writes nothing.
  EXPECT_FALSE(StoreGame(Idx(), DatabaseKind::kPlus, index, MoveSlots{}, 3, false, messages_));
  EXPECT_FALSE(StorePlusGame(Idx(), PlusIndexRecord{}, PlusMoveBlock{}, false, 3, messages_));
  EXPECT_EQ(ReadAll(File("games.idx")), idxBefore);
  EXPECT_EQ(SizeOf(File("games.ipx")), 256u);
  EXPECT_EQ(messages_.shown.size(), 2u);
}

// A store that fails part-way leaves every file as it was, the count included.
TEST_F(MoveStorageTest, FailedAppendCutsTheFilesBack) {
  StoreNew(0, 20);
  // A directory named games.kf2 makes the overflow write fail. games.kp2 starts as one zeroed
  // record, so any change to it would show.
  std::filesystem::create_directory(File("games.kf2"));  // the overflow cannot be written
  WriteAll(File("games.kp2"), Bytes(2048, 0));
  const Bytes idxBefore = ReadAll(File("games.idx"));
  const Bytes kifBefore = ReadAll(File("games.kif"));
  IndexRecord index;
  const EncodedMoves encoded = EncodeMoves(MakeGame(0, GameCodes(0, 300)));
  EXPECT_FALSE(
      StoreGame(Idx(), DatabaseKind::kPlus, index, encoded.slots, kAppendGame, false, messages_));
  EXPECT_EQ(ReadAll(File("games.idx")), idxBefore);
  EXPECT_EQ(ReadAll(File("games.kif")), kifBefore);
  EXPECT_EQ(ReadAll(File("games.kp2")), Bytes(2048, 0));  // the number went back
  EXPECT_EQ(index.chainNumber, 0);
  EXPECT_FALSE(messages_.shown.empty());
}

TEST_F(MoveStorageTest, MissingFilesAreReportedAndNothingIsCreated) {
  std::filesystem::remove(File("games.kif"));
  IndexRecord index;
  EXPECT_FALSE(
      StoreGame(Idx(), DatabaseKind::kPlain, index, MoveSlots{}, kAppendGame, false, messages_));
  EXPECT_FALSE(std::filesystem::exists(File("games.kif")));
  EXPECT_EQ(SizeOf(File("games.idx")), 32u);
  std::filesystem::remove(File("games.kpf"));
  EXPECT_FALSE(
      StorePlusGame(Idx(), PlusIndexRecord{}, PlusMoveBlock{}, false, kAppendGame, messages_));
  // The plus store fails on the missing .kpf, and the .ipx stays empty.
  EXPECT_EQ(SizeOf(File("games.ipx")), 0u);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text, File("games.kif").string() + " 書込エラー！");
}

TEST_F(MoveStorageTest, PlainDatabaseKeepsTheFirst256Slots) {
  const Stored game = StoreNew(0, 300, DatabaseKind::kPlain);
  EXPECT_EQ(game.index.chainNumber, 0);
  EXPECT_FALSE(std::filesystem::exists(File("games.kf2")));
  TKifData loaded;
  const LoadedGame result =
      LoadGame(Idx(), DatabaseKind::kPlain, {1, 0, 0, true, 0}, loaded, messages_);
  // A plain set has no overflow files, so 300 moves are cut to 256 and no chain is taken. The load
  // still reports the game as complete.
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(loaded.moveCount, 256);
  EXPECT_EQ(loaded.moves[5].time, 0);  // a plain database keeps no times
}

TEST_F(MoveStorageTest, SetMoveCommentAndTimeChangeOneEntry) {
  const Stored even = StoreNew(0, 300);
  const Stored handicap = StoreNew(2, 10);
  // Move 300 of the chain-1 game is entry 300 − 1 − 256 = 43 of kp2 record 1. Only the low nibble
  // of 0x17 is written, replacing the 12 that StoreNew set.
  ASSERT_TRUE(SetMoveComment(Idx(), 1, even.index.chainNumber, 300, '0', 0x17, 999, messages_));
  ASSERT_TRUE(SetMoveTime(Idx(), 1, even.index.chainNumber, 1, '0', 0xEA60, messages_));
  ASSERT_TRUE(SetMoveTime(Idx(), 2, 0, 1, '2', 77, messages_));
  const Bytes kp2 = Record("games.kp2", 2048, 1);
  const std::size_t e = (300 - 1 - 256) * 8;
  EXPECT_EQ(kp2[e + 3], (0x00 & 0xF0) | 0x07);
  EXPECT_EQ(kp2[e + 4], 999 & 0xFF);
  EXPECT_EQ(kp2[e + 5], 999 >> 8);
  const Bytes kpf1 = Record("games.kpf", 2048, 0);
  // Move 1 of an even game is entry 0 of kpf record 0, so 0xEA60 goes to bytes 6–7.
  EXPECT_EQ(kpf1[6], 0x60);
  EXPECT_EQ(kpf1[7], 0xEA);
  const Bytes kpf2 = Record("games.kpf", 2048, 1);
  EXPECT_EQ(kpf2[8 + 6], 77);  // handicap: move 1 is entry 1
  EXPECT_EQ(kpf2[0], 255);
  // Move 0 and move 513 lie outside the 512 slots and are refused.
  EXPECT_FALSE(SetMoveTime(Idx(), 1, 0, 0, '0', 5, messages_));
  EXPECT_FALSE(SetMoveTime(Idx(), 1, 0, 513, '0', 5, messages_));
  EXPECT_TRUE(messages_.shown.empty());
  (void)handicap;
}

// After a failed read nothing is written: the game's times and comments survive.
TEST_F(MoveStorageTest, FailedBlockReadWritesNothing) {
  StoreNew(0, 30);
  const Bytes kpf = ReadAll(File("games.kpf"));
  // 1000 bytes is less than one 2048-byte record, so game 1's block cannot be read.
  WriteAll(File("games.kpf"), Bytes(kpf.begin(), kpf.begin() + 1000));  // truncated
  EXPECT_FALSE(SetMoveComment(Idx(), 1, 0, 3, '0', 1, 5, messages_));
  EXPECT_FALSE(SetMoveTime(Idx(), 1, 0, 3, '0', 5, messages_));
  // Neither edit writes, so the file is not padded back to a full record.
  EXPECT_EQ(SizeOf(File("games.kpf")), 1000u);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text, File("games.kpf").string() + " 読込エラー！");
}

TEST_F(MoveStorageTest, ReadersOfMissingRecords) {
  StoreNew(0, 300);
  EXPECT_FALSE(ReadMoveSlots(Idx(), 0, 0));
  // Game 0 and game 2 do not exist, since only game 1 is stored.
  EXPECT_FALSE(ReadMoveSlots(Idx(), 2, 0));
  std::filesystem::remove(File("games.kf2"));
  std::filesystem::remove(File("games.kp2"));
  const std::optional<MoveSlots> slots = ReadMoveSlots(Idx(), 1, 1);
  ASSERT_TRUE(slots);
  // Without the overflow files, the chain-1 game still reads, with its first 256 slots and
  // entries. Entry 255 holds move 256's time and entry 256 is empty.
  EXPECT_EQ(CountMoves(*slots), 256);
  const std::optional<PlusMoveBlock> block = ReadPlusMoveBlock(Idx(), 1, 1, messages_);
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)[255].time, 10 + 256);
  EXPECT_EQ((*block)[256], PlusMoveEntry{});
  EXPECT_FALSE(ReadPlusMoveBlock(Idx(), 2, 0, messages_));
}

}  // namespace
}  // namespace sorvi
