/*
 * Exercises the comment work file beside a database: ResetWorkFile creating it or leaving it out,
 * WriteComment handing out numbered slots, ReadComment, DeleteComment and the messages shown on
 * failure. Each test starts from SetUp, which resets the work file of a fresh game.idx, so the
 * file begins as a single 256-byte record. The tests read the raw .cp$ bytes to check its layout.
 * Record 0 is a table in which byte n - 1 is '*' while slot n is taken and 0 while it is free. The
 * text of slot n is stored in record n.
 */
#include "database/comment_work_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comment_test_support.h"

namespace sorvi {
namespace {

using testing::CommentTest;
using testing::ReadBytes;

class CommentWorkFileTest : public CommentTest {
 protected:
  // Passing true makes the reset leave a work file behind. A failed reset stops the test before
  // any slot is handed out.
  void SetUp() override {
    CommentTest::SetUp();
    ASSERT_TRUE(ResetWorkFile(database_, true, messages_));
  }

  // Slot number 0 asks WriteComment to take the lowest free slot. The result reports the slot it
  // used, or 0 when nothing was written.
  CommentWriteResult Add(const std::string& text) {
    return WriteComment(database_, kWorkFile, 0, text, messages_);
  }

  // Collects every message the calls show, so tests can require that none appeared or compare
  // their exact texts in order.
  RecordedMessages messages_;
};

// After one write, a second reset shrinks the file back to one record: bytes 0 to 254, which mark
// slots 1 to 255, are all 0 again, and only byte 255 keeps its '*'.
TEST_F(CommentWorkFileTest, ResetGivesOneRecordWithOnlyTheLastByteTaken) {
  ASSERT_EQ(Add("x").number, 1);
  ASSERT_TRUE(ResetWorkFile(database_, true, messages_));
  const auto bytes = ReadBytes(Beside(".cp$"));
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end() - 1, 0), 255);
  EXPECT_EQ(bytes.back(), '*');
}

TEST_F(CommentWorkFileTest, PlainDatabaseHasNoWorkFile) {
  std::filesystem::remove(Beside(".cp$"));
  EXPECT_TRUE(ResetWorkFile(database_, false, messages_));
  EXPECT_FALSE(std::filesystem::exists(Beside(".cp$")));
}

// Slots come out in ascending order from 1 to kWorkSlotCount. The next write is refused with
// kWorkFull and number 0, and no message is shown. The file then holds 256 records of 256 bytes,
// every byte of record 0 is set, and slot 255's text begins at 255 * 256 = 65280.
TEST_F(CommentWorkFileTest, HandsOutSlots1To255ThenRefuses) {
  for (int slot = 1; slot <= kWorkSlotCount; ++slot) {
    const CommentWriteResult result = Add("c" + std::to_string(slot));
    ASSERT_TRUE(result.Ok());
    ASSERT_EQ(result.number, slot);
    ASSERT_EQ(result.file, kWorkFile);
  }
  const CommentWriteResult refused = Add("one too many");
  EXPECT_EQ(refused.status, CommentStatus::kWorkFull);
  EXPECT_EQ(refused.number, 0);
  EXPECT_TRUE(messages_.shown.empty());

  const auto bytes = ReadBytes(Beside(".cp$"));
  ASSERT_EQ(bytes.size(), 256u * 256u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 256, '*'), 256);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[255 * 256])), "c255");
  EXPECT_EQ(ReadComment(database_, kWorkFile, 17, messages_), "c17");
}

// A 300-byte text is cut to its first 256 bytes. A text of exactly 256 bytes fills its record and
// still reads back whole. The multibyte text is stored and returned byte for byte.
TEST_F(CommentWorkFileTest, TextsRoundTripCutTo256Bytes) {
  const std::string exact(256, 'a');
  const int a = Add(exact).number;
  const int b = Add(std::string(300, 'b')).number;
  const int c = Add("指し手コメント").number;
  EXPECT_EQ(ReadComment(database_, kWorkFile, a, messages_), exact);
  EXPECT_EQ(ReadComment(database_, kWorkFile, b, messages_), std::string(256, 'b'));
  EXPECT_EQ(ReadComment(database_, kWorkFile, c, messages_), "指し手コメント");

  // Rewriting a slot replaces its whole text.
  ASSERT_EQ(WriteComment(database_, kWorkFile, a, "short", messages_).number, a);
  EXPECT_EQ(ReadComment(database_, kWorkFile, a, messages_), "short");
  // A slot never written reads as empty.
  EXPECT_EQ(ReadComment(database_, kWorkFile, 200, messages_), "");
  EXPECT_TRUE(messages_.shown.empty());
}

// Deleting slot 1 clears only its mark at byte 0, so "one" can still be read. The next write takes
// the lowest free slot, 1, and overwrites that text.
TEST_F(CommentWorkFileTest, DeleteFreesTheSlotButLeavesItsText) {
  ASSERT_EQ(Add("one").number, 1);
  ASSERT_EQ(Add("two").number, 2);
  ASSERT_TRUE(DeleteComment(database_, kWorkFile, 1, messages_));
  EXPECT_EQ(ReadBytes(Beside(".cp$"))[0], 0);
  EXPECT_EQ(ReadComment(database_, kWorkFile, 1, messages_), "one");
  EXPECT_EQ(Add("three").number, 1);
  EXPECT_EQ(ReadComment(database_, kWorkFile, 1, messages_), "three");
}

// Slot 256 lies outside 1..255, and the last three calls come after DeleteWorkFile, so all six
// calls fail and each shows one message, in write, read, delete order, twice. Writes name game.cp$
// with (002), reads name the path ending in ? with (001), and deletes show the deletion message.
TEST_F(CommentWorkFileTest, FailuresShowTheirMessages) {
  const std::string workPath = (folder_ / "game.cp$").string();
  EXPECT_EQ(WriteComment(database_, kWorkFile, 256, "x", messages_).number, 0);
  EXPECT_EQ(ReadComment(database_, kWorkFile, 256, messages_), "");
  EXPECT_FALSE(DeleteComment(database_, kWorkFile, 256, messages_));
  DeleteWorkFile(database_);
  EXPECT_FALSE(std::filesystem::exists(Beside(".cp$")));
  EXPECT_EQ(Add("x").number, 0);
  EXPECT_EQ(ReadComment(database_, kWorkFile, 1, messages_), "");
  EXPECT_FALSE(DeleteComment(database_, kWorkFile, 1, messages_));

  ASSERT_EQ(messages_.shown.size(), 6u);
  for (std::size_t i : {0u, 3u}) {
    EXPECT_EQ(messages_.shown[i].text, "コメントファイル・エラー(002)\r\r" + workPath);
  }
  for (std::size_t i : {1u, 4u}) {
    EXPECT_EQ(messages_.shown[i].text,
              "コメントファイル・エラー(001)\r\r" + (folder_ / "game.cp?").string());
  }
  for (std::size_t i : {2u, 5u}) EXPECT_EQ(messages_.shown[i].text, "コメントファイル削除エラー！");
  EXPECT_FALSE(std::filesystem::exists(Beside(".cp$")));  // writing never creates it
}

// Two comments make the file three records long, 768 bytes. Under a 3 * 256 limit the mark for
// slot 3 fits inside record 0, but writing its text would grow the file. The write therefore fails
// with kFileError, byte 2 is cleared again, and one (002) message is shown.
TEST_F(CommentWorkFileTest, AFailedTextWriteFreesTheSlotItTook) {
  ASSERT_EQ(Add("one").number, 1);
  ASSERT_EQ(Add("two").number, 2);  // the file now holds records 0..2
  CommentWriteResult result;
  {
    // The limit lives only in this block, so the previous limit and SIGXFSZ handler are restored
    // before the file is read back.
    testing::FileSizeLimit limit(3 * 256);
    result = Add("three");
  }
  EXPECT_EQ(result.status, CommentStatus::kFileError);
  EXPECT_EQ(result.number, 0);
  const auto bytes = ReadBytes(Beside(".cp$"));
  EXPECT_EQ(bytes[1], '*');
  EXPECT_EQ(bytes[2], 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("(002)"), std::string::npos);
}

}  // namespace
}  // namespace sorvi
