#include "database/chain_bitmap.h"

#include <gtest/gtest.h>

#include "database/file_faults.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::SizeOf;
using testing::WriteAll;

class ChainBitmapTest : public testing::DatabaseFolder {
 protected:
  std::string Kp2() const { return File("games.kp2").string(); }
  RecordedMessages messages_;
};

TEST_F(ChainBitmapTest, FirstAllocationCreatesBothOverflowFiles) {
  ASSERT_TRUE(CreatePlainFiles(Idx()));
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 1);
  Bytes expected(2048, 0);
  expected[0] = 0x80;
  EXPECT_EQ(ReadAll(Kp2()), expected);
  EXPECT_TRUE(std::filesystem::exists(File("games.kf2")));
  EXPECT_EQ(SizeOf(File("games.kf2")), 0u);
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 2);
  EXPECT_EQ(ReadAll(Kp2())[0], 0xC0);
}

TEST_F(ChainBitmapTest, TakesTheFirstClearBitMostSignificantFirst) {
  Bytes bitmap(2048, 0);
  bitmap[0] = 0xFF;
  bitmap[1] = 0xDF;  // 0b1101'1111: number 8 + 3 is free
  WriteAll(Kp2(), bitmap);
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 11);
  EXPECT_EQ(ReadAll(Kp2())[1], 0xFF);
  EXPECT_TRUE(FreeChainNumber(3, Kp2()));
  EXPECT_EQ(ReadAll(Kp2())[0], 0xDF);
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 3);
}

TEST_F(ChainBitmapTest, FullBitmapGivesZeroSilently) {
  WriteAll(Kp2(), Bytes(2048, 0xFF));
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 0);
  EXPECT_TRUE(AllocateChainNumber(Kp2(), messages_).tableFull);
  EXPECT_TRUE(messages_.shown.empty());
  Bytes almost(2048, 0xFF);
  almost.back() = 0xFE;
  WriteAll(Kp2(), almost);
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 16384);
}

TEST_F(ChainBitmapTest, UnreadableBitmapIsReported) {
  WriteAll(Kp2(), Bytes(100, 0));  // truncated
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "\r棋譜ファイルが壊れています。[GetChainNo]\r\r\"" + Kp2() + "\"");
  EXPECT_EQ(SizeOf(Kp2()), 100u);
  EXPECT_FALSE(FreeChainNumber(1, Kp2()));
  EXPECT_FALSE(FreeChainNumber(0, Kp2()));
}

// A bitmap that cannot be written is no full table: the game that needed the number
// fails to be stored instead of losing its moves past 256.
TEST_F(ChainBitmapTest, AFailedWriteIsNotAFullTableAndFailsTheStore) {
  ASSERT_TRUE(CreatePlainFiles(Idx()));
  WriteAll(Kp2(), Bytes(2048, 0));
  file_faults::ShortWriteAt(1);
  const ChainAllocation failed = AllocateChainNumber(Kp2(), messages_);
  file_faults::Off();
  EXPECT_EQ(failed.number, 0);
  EXPECT_FALSE(failed.tableFull);
  EXPECT_EQ(messages_.shown.size(), 1u);

  // A folder where the bitmap belongs: it can be neither made nor written.
  std::filesystem::remove(Kp2());
  std::filesystem::create_directories(Kp2());
  const TKifData game = testing::MakeGame(0, testing::GameCodes(0, 300));
  const EncodedMoves encoded = EncodeMoves(game);
  IndexRecord record;
  // Stored as a copy stores it: with its overflow.
  EXPECT_FALSE(
      StoreGame(Idx(), DatabaseKind::kPlus, record, encoded.slots, kAppendGame, false, messages_));
  EXPECT_EQ(SizeOf(Idx()), 32u);
  EXPECT_EQ(SizeOf(File("games.kif")), 0u);
}

// A set whose .kp2 went missing keeps its .kf2 records and the numbers games hold.
TEST_F(ChainBitmapTest, MissingBitmapIsRebuiltFromTheIndexWithoutTruncatingKf2) {
  Bytes idx(32 * 4, 0);
  idx[32 * 1 + 30] = 1;  // game 1 holds chain 1
  idx[32 * 3 + 30] = 2;  // game 3 holds chain 2
  WriteAll(File("games.idx"), idx);
  const Bytes kf2(2 * 512, 0x33);
  WriteAll(File("games.kf2"), kf2);
  EXPECT_EQ(AllocateChainNumber(Kp2(), messages_).number, 3);
  EXPECT_EQ(ReadAll(File("games.kf2")), kf2);
  EXPECT_EQ(ReadAll(Kp2())[0], 0xE0);
}

}  // namespace
}  // namespace sorvi
