/*
 * Tests reading and writing the fixed 256-byte records of the games.ipx that the fixture creates,
 * numbered from 1 and stored back to back, so record n starts at byte (n - 1) * 256. Reading a
 * record number outside the stored records gives a default record and shows no message. A write
 * that would leave a gap fails with one message, and an edit of a missing record fails and leaves
 * the file unchanged.
 */
#include "database/plus_index_file.h"

#include <gtest/gtest.h>

#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;

class PlusIndexFileTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    CreatePlus();
  }
  RecordedMessages messages_;
};

TEST_F(PlusIndexFileTest, WriteThenReadRecords) {
  PlusIndexRecord first;
  first.senteRating = 1500;
  PlusIndexRecord second;
  second.endingTime = 42;
  ASSERT_TRUE(WritePlusIndexRecord(Idx(), 1, first, messages_));
  ASSERT_TRUE(WritePlusIndexRecord(Idx(), 2, second, messages_));
  const Bytes ipx = ReadAll(File("games.ipx"));
  ASSERT_EQ(ipx.size(), 512u);
  // Ratings are stored low byte first at record offset 212, so 1500 puts 1500 & 0xFF in byte 212
  // of record 1.
  EXPECT_EQ(ipx[212], 1500 & 0xFF);
  // Record 2 begins at byte 256, and its ending time sits at record offset 188.
  EXPECT_EQ(ipx[256 + 188], 42);
  EXPECT_EQ(ReadPlusIndexRecord(Idx(), 2, messages_), second);
  // Record 0, and record 3 just past the two stored, read back as a default record rather than
  // failing.
  EXPECT_EQ(ReadPlusIndexRecord(Idx(), 0, messages_), PlusIndexRecord{});
  EXPECT_EQ(ReadPlusIndexRecord(Idx(), 3, messages_), PlusIndexRecord{});
  EXPECT_TRUE(messages_.shown.empty());
  // A record past the end would leave a hole.
  EXPECT_FALSE(WritePlusIndexRecord(Idx(), 4, first, messages_));
  // The failed write is the only thing that produced a message: the file path followed by the
  // error text.
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, File("games.ipx").string() + " 書込エラー！");
}

TEST_F(PlusIndexFileTest, MissingFileIsAReadError) {
  std::filesystem::remove(File("games.ipx"));
  EXPECT_FALSE(ReadPlusIndexRecord(Idx(), 1, messages_));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, File("games.ipx").string() + " 読込エラー！");
}

TEST_F(PlusIndexFileTest, GameCommentsAndEndingTimeChangeOnlyTheirBytes) {
  Bytes ipx(512);
  // Each byte holds its own offset, so a byte written by mistake would differ from the copy kept
  // in expected.
  for (std::size_t i = 0; i < ipx.size(); ++i) ipx[i] = static_cast<std::uint8_t>(i);
  WriteAll(File("games.ipx"), ipx);
  ASSERT_TRUE(SetGameComment(Idx(), 2, GameComment::kStart, 7, 0x0102, messages_));
  ASSERT_TRUE(SetGameComment(Idx(), 2, GameComment::kEnd, 9, 0x0304, messages_));
  ASSERT_TRUE(SetEndingTime(Idx(), 2, 0x0506, messages_));
  Bytes expected = ipx;
  // In record 2 the comment file numbers sit at 182 and 183, the comment numbers at 184 and 186,
  // and the ending time at 188, each 16-bit value low byte first.
  expected[256 + 182] = 7;
  expected[256 + 184] = 0x02;
  expected[256 + 185] = 0x01;
  expected[256 + 183] = 9;
  expected[256 + 186] = 0x04;
  expected[256 + 187] = 0x03;
  expected[256 + 188] = 0x06;
  expected[256 + 189] = 0x05;
  EXPECT_EQ(ReadAll(File("games.ipx")), expected);
  // No record, nothing written.
  EXPECT_FALSE(SetEndingTime(Idx(), 3, 1, messages_));
  // Record 0 is refused just like record 3, which lies past the end.
  EXPECT_FALSE(SetEndingTime(Idx(), 0, 1, messages_));
  EXPECT_EQ(ReadAll(File("games.ipx")), expected);
}

}  // namespace
}  // namespace sorvi
