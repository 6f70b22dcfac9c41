/*
 * Tests the comment files .cp0 to .cpf beside a database. Each begins with a bitmap record whose
 * bits mark the numbers in use, and the records after it hold the texts in 256-byte slots, 32 to a
 * record, so number n lives in record (n-1)/32 + 1 at slot (n-1) % 32. WriteComment with number 0
 * takes the first clear bit of the first file that has one, creating files on the way, then marks
 * it and writes the text; given a number, it writes the text there. ReadComment, DeleteComment and
 * NewCommentWriter work on the same layout.
 */
#include "database/comment_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comment_test_support.h"

namespace sorvi {
namespace {

using testing::CommentTest;
using testing::ReadBytes;
using testing::WriteBytes;

// Bytes in one record, the bitmap record and each text record alike.
constexpr std::size_t kRecord = kCommentRecordSize;

class CommentFileTest : public CommentTest {
 protected:
  // Each test starts with a fresh .cp0 that holds only its bitmap record.
  void SetUp() override {
    CommentTest::SetUp();
    ASSERT_TRUE(CreateCommentFile(Beside(".cp0")));
  }

  CommentWriteResult Add(const std::string& text) {
    return WriteComment(database_, 0, 0, text, messages_);
  }

  // A bitmap record with every number taken (65536 included).
  static std::vector<std::uint8_t> FullBitmap() { return std::vector<std::uint8_t>(kRecord, 0xFF); }

  bool InUse(int file, int number) {
    const auto bytes = ReadBytes(CommentFilePath(database_, file));
    // Reads the bit for number n, 0x80 >> ((n-1) % 8) of byte (n-1) / 8; e.g. 33 is 0x80 of byte
    // 4.
    return (bytes.at(static_cast<std::size_t>(number - 1) / 8) & (0x80 >> ((number - 1) % 8))) != 0;
  }

  RecordedMessages messages_;
};

TEST_F(CommentFileTest, NewFileIsOneBitmapRecordWithNumber65536Taken) {
  // The last bit of the bitmap, number 65536, is set from the start so it is never handed out;
  // every other byte is 0.
  const auto bytes = ReadBytes(Beside(".cp0"));
  ASSERT_EQ(bytes.size(), kRecord);
  EXPECT_EQ(bytes.back(), 0x01);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end() - 1, 0), static_cast<long>(kRecord - 1));
}

TEST_F(CommentFileTest, PathsUseOneLowerCaseHexDigit) {
  const auto name = [&](const char* idx, int file) {
    // The path keeps the stem of the database name and replaces its extension with cp and one
    // lower-case hex digit, 10 as a and 15 as f.
    return std::filesystem::path(CommentFilePath((folder_ / idx).string(), file)).filename();
  };
  EXPECT_EQ(name("a.idx", 0), "a.cp0");
  EXPECT_EQ(name("a.idx", 10), "a.cpa");
  EXPECT_EQ(name("a.idx", 15), "a.cpf");
  // A set copied from a system that writes upper-case names is found as it is.
  testing::WriteBytes(folder_ / "B.CP3", {});
  EXPECT_EQ(name("B.IDX", 3), "B.CP3");
  EXPECT_EQ(name("b.idx", 4), "b.cp4");
}

TEST_F(CommentFileTest, FirstCommentIsNumberOneInRecordOneAndComment33StartsRecordTwo) {
  const CommentWriteResult first = Add("初手");
  ASSERT_TRUE(first.Ok());
  EXPECT_EQ(first.file, 0);
  EXPECT_EQ(first.number, 1);
  auto bytes = ReadBytes(Beside(".cp0"));
  // The first text needs record 1, so the file grows to two records; the text starts at record 1's
  // first byte and is followed by a NUL.
  ASSERT_EQ(bytes.size(), 2 * kRecord);
  EXPECT_EQ(bytes[0], 0x80);
  EXPECT_EQ(std::string(bytes.begin() + kRecord, bytes.begin() + kRecord + 4), "\x8f\x89\x8e\xe8");
  EXPECT_EQ(bytes[kRecord + 4], 0);

  for (int n = 2; n <= 32; ++n) ASSERT_EQ(Add("x").number, n);
  const CommentWriteResult thirtyThird = Add("33");
  EXPECT_EQ(thirtyThird.number, 33);
  bytes = ReadBytes(Beside(".cp0"));
  // Number 33 is in record (33-1)/32 + 1 = 2 at slot 0, so the file grows to three records.
  ASSERT_EQ(bytes.size(), 3 * kRecord);
  EXPECT_EQ(bytes[4], 0x80);  // numbers 1..32 fill bytes 0..3
  EXPECT_EQ(bytes[2 * kRecord], '3');
  EXPECT_EQ(bytes[2 * kRecord + 1], '3');
  EXPECT_EQ(bytes[2 * kRecord + 2], 0);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CommentFileTest, TextIsCutTo256BytesAndReadBackWhole) {
  // kCommentSize is the 256-byte slot; a text of exactly that length fills it with no NUL, and a
  // longer one loses everything past it.
  const std::string exact(kCommentSize, 'a');
  const std::string longer = std::string(kCommentSize, 'b') + "tail";
  const int a = Add(exact).number;
  const int b = Add(longer).number;
  const int c = Add("短い").number;
  EXPECT_EQ(ReadComment(database_, 0, a, messages_), exact);
  EXPECT_EQ(ReadComment(database_, 0, b, messages_), std::string(kCommentSize, 'b'));
  EXPECT_EQ(ReadComment(database_, 0, c, messages_), "短い");
  // The 256-byte text has no NUL: the next slot starts right after it.
  const auto bytes = ReadBytes(Beside(".cp0"));
  // Byte kRecord + 256 is the first byte of slot 2, where the b text begins.
  EXPECT_EQ(bytes[kRecord + kCommentSize], 'b');
}

TEST_F(CommentFileTest, AllocationTakesTheFirstClearBitAndSkipsFullFiles) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> cp0Head;  // bytes written at the start of the cp0 bitmap
    bool cp0Full;                       // every bit set but the last one given below
    std::uint8_t cp0Last;
    CommentRef expected;
  };
  // 0xBF is 1011'1111, so the clear bit is the second one of byte 1, number 8 + 2 = 10; with .cp0
  // full, the comment goes to number 1 of a new .cp1.
  const std::vector<Case> cases = {
      {"fresh", {}, false, 0x01, {0, 1}},
      {"first byte full", {0xFF}, false, 0x01, {0, 9}},
      {"hole after the first bit", {0xFF, 0xBF}, false, 0x01, {0, 10}},
      {"first bit clear", {0x7F}, false, 0x01, {0, 1}},
      {"cp0 full", {}, true, 0xFF, {1, 1}},
      // Only number 65536 free: a damaged file, which must not hand out 65536.
      {"only 65536 clear", {}, true, 0xFE, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no .cp1, so any case that reaches it creates it afresh.
    std::filesystem::remove(Beside(".cp1"));
    auto bitmap = c.cp0Full ? FullBitmap() : std::vector<std::uint8_t>(kRecord, 0);
    std::copy(c.cp0Head.begin(), c.cp0Head.end(), bitmap.begin());
    bitmap.back() = c.cp0Last;
    WriteBytes(Beside(".cp0"), bitmap);
    const CommentWriteResult result = Add("c");
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ((CommentRef{result.file, result.number}), c.expected);
    EXPECT_TRUE(InUse(c.expected.file, c.expected.number));
    EXPECT_EQ(ReadComment(database_, result.file, result.number, messages_), "c");
  }
  // A file created on the way is a proper new file with its first number taken.
  const auto cp1 = ReadBytes(Beside(".cp1"));
  ASSERT_EQ(cp1.size(), 2 * kRecord);
  EXPECT_EQ(cp1[0], 0x80);
  EXPECT_EQ(cp1[kRecord - 1], 0x01);
}

TEST_F(CommentFileTest, AllSixteenFilesFullStoresNothingAndLeavesTheMessageToTheCaller) {
  // With every file full, nothing is allocated or written and no message is shown; the caller
  // shows CommentsFullText itself.
  for (int k = 0; k < kCommentFileCount; ++k)
    WriteBytes(CommentFilePath(database_, k), FullBitmap());
  const CommentWriteResult result = Add("no room");
  EXPECT_EQ(result.status, CommentStatus::kCommentsFull);
  EXPECT_EQ(result.number, 0);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(ReadBytes(Beside(".cp0")).size(), kRecord);
  EXPECT_EQ(CommentsFullText(),
            "\x8a\xfb\x95\x88\x83\x52\x83\x81\x83\x93\x83\x67\x90\x94\x82\xaa\x90\xa7\x8c\xc0"
            "\x92\x6c\x82\xf0\x92\xb4\x82\xa6\x82\xdc\x82\xb5\x82\xbd\x81\x42\x82\xb1\x82\xea"
            "\x88\xc8\x8f\xe3\x93\xfc\x97\xcd\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x49");
}

TEST_F(CommentFileTest, DeleteFreesTheNumberAndTheNextCommentOverwritesTheOldText) {
  // Deleting only clears the bit; the old text stays readable until the number is handed out again
  // and its slot is overwritten.
  ASSERT_EQ(Add("first comment, rather long").number, 1);
  ASSERT_EQ(Add("second").number, 2);
  ASSERT_TRUE(DeleteComment(database_, 0, 1, messages_));
  EXPECT_FALSE(InUse(0, 1));
  EXPECT_TRUE(InUse(0, 2));
  EXPECT_EQ(ReadComment(database_, 0, 1, messages_), "first comment, rather long");

  // The shorter new text reads back alone, without the rest of the longer old one.
  ASSERT_EQ(Add("new").number, 1);
  EXPECT_EQ(ReadComment(database_, 0, 1, messages_), "new");
  EXPECT_EQ(ReadComment(database_, 0, 2, messages_), "second");
}

TEST_F(CommentFileTest, WritingAnExistingNumberReplacesItsTextInPlace) {
  ASSERT_EQ(Add("old text").number, 1);
  const CommentWriteResult result = WriteComment(database_, 0, 1, "new", messages_);
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(result.number, 1);
  EXPECT_EQ(ReadComment(database_, 0, 1, messages_), "new");
  EXPECT_EQ(ReadBytes(Beside(".cp0"))[0], 0x80);  // nothing new allocated
}

TEST_F(CommentFileTest, NumbersOutsideTheFileReadAsEmptyAndWritingThereExtendsTheFile) {
  // Reading past the end of the file gives an empty text and no message.
  EXPECT_EQ(ReadComment(database_, 0, 65535, messages_), "");
  EXPECT_TRUE(messages_.shown.empty());
  // Number 100 is in record (100-1)/32 + 1 = 4, so the file grows to five records, with records 1
  // to 3 filled with zeros.
  ASSERT_TRUE(WriteComment(database_, 0, 100, "far", messages_).Ok());
  const auto bytes = ReadBytes(Beside(".cp0"));
  ASSERT_EQ(bytes.size(), 5 * kRecord);  // number 100 lives in record 4
  EXPECT_EQ(std::count(bytes.begin() + kRecord, bytes.begin() + 4 * kRecord, 0),
            static_cast<long>(3 * kRecord));
  EXPECT_EQ(ReadComment(database_, 0, 100, messages_), "far");
}

TEST_F(CommentFileTest, NonPositiveNumbersTouchNothing) {
  // With the whole folder gone, numbers 0 and -1 still give empty text or true and no message, so
  // they touch no file.
  std::filesystem::remove_all(folder_);
  EXPECT_EQ(ReadComment(database_, 3, 0, messages_), "");
  EXPECT_EQ(ReadComment(database_, kWorkFile, -1, messages_), "");
  EXPECT_TRUE(DeleteComment(database_, 3, 0, messages_));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CommentFileTest, FailuresShowTheirMessageAndStoreNothing) {
  // Read failures show code (001) with the database's folder and name ending in .cp?, and write
  // failures show (002) ending in .cp$.
  const std::string readError =
      "\x83\x52\x83\x81\x83\x93\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8b\x81\x45\x83\x47\x83\x89"
      "\x81\x5b(001)\r\r" +
      (folder_ / "game.cp?").string();
  const std::string writeError =
      "\x83\x52\x83\x81\x83\x93\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8b\x81\x45\x83\x47\x83\x89"
      "\x81\x5b(002)\r\r" +
      (folder_ / "game.cp$").string();
  const std::string deleteError = "コメントファイル削除エラー！";

  // A missing file, number 65536 and file number 16 are each read failures; writing or deleting in
  // a missing file, or at number 65536, fails too.
  EXPECT_EQ(ReadComment(database_, 4, 1, messages_), "");  // .cp4 does not exist
  EXPECT_EQ(ReadComment(database_, 0, 65536, messages_), "");
  EXPECT_EQ(ReadComment(database_, 16, 1, messages_), "");
  EXPECT_EQ(WriteComment(database_, 4, 7, "x", messages_).number, 0);
  EXPECT_EQ(WriteComment(database_, 0, 65536, "x", messages_).number, 0);
  EXPECT_FALSE(DeleteComment(database_, 4, 1, messages_));
  EXPECT_FALSE(DeleteComment(database_, 0, 65536, messages_));

  const std::vector<std::string> expected = {readError,  readError,   readError,  writeError,
                                             writeError, deleteError, deleteError};
  ASSERT_EQ(messages_.shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(messages_.shown[i].text, expected[i]) << i;
    EXPECT_EQ(messages_.shown[i].kind, MessageKind::kWarning);
  }
  EXPECT_FALSE(std::filesystem::exists(Beside(".cp4")));
}

TEST_F(CommentFileTest, DamagedFilesGiveMessagesNotCrashes) {
  // A comment file cut short reads as zeros; one that is a folder cannot be used at all.
  WriteBytes(Beside(".cp0"), std::vector<std::uint8_t>(100, 0));
  EXPECT_EQ(ReadComment(database_, 0, 1, messages_), "");
  EXPECT_TRUE(Add("after").Ok());
  EXPECT_EQ(ReadComment(database_, 0, 1, messages_), "after");
  EXPECT_TRUE(messages_.shown.empty());

  std::filesystem::remove(Beside(".cp0"));
  // A folder named .cp0 fails the add, the read and the delete, each with its own message.
  std::filesystem::create_directory(Beside(".cp0"));
  EXPECT_EQ(Add("x").number, 0);
  EXPECT_EQ(ReadComment(database_, 0, 1, messages_), "");
  EXPECT_FALSE(DeleteComment(database_, 0, 1, messages_));
  EXPECT_EQ(messages_.shown.size(), 3u);
}

TEST_F(CommentFileTest, AFailedTextWriteFreesTheNumberItAllocated) {
  ASSERT_EQ(Add("one").number, 1);  // the file now has records 0 and 1
  for (int n = 2; n <= 32; ++n) ASSERT_TRUE(Add("x").Ok());
  // Number 33 needs record 2, which the limit does not let the file grow to.
  CommentWriteResult result;
  {
    // The limit is lifted when it goes out of scope; while it holds, the file cannot grow past
    // records 0 and 1.
    testing::FileSizeLimit limit(2 * kRecord);
    result = Add("lost");
  }
  EXPECT_EQ(result.status, CommentStatus::kFileError);
  EXPECT_EQ(result.number, 0);
  // The number taken for the failed text is freed again, while 32 stays marked.
  EXPECT_FALSE(InUse(0, 33));
  EXPECT_TRUE(InUse(0, 32));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("(002)"), std::string::npos);
  EXPECT_EQ(Add("kept").number, 33);  // the number is handed out again once writes work
}

// The writer an import keeps for a game's comments hands out the numbers and writes the
// bytes WriteComment does, across a full file into one it creates on the way.
TEST_F(CommentFileTest, NewCommentWriterWritesWhatWriteCommentWrites) {
  auto bitmap = FullBitmap();
  // FullBitmap's last byte keeps 65529 to 65536 taken, so four texts fit in .cp0 and the rest go
  // to a new .cp1: text 39 is the 36th there, number 36.
  bitmap[kRecord - 2] = 0xF0;  // only numbers 65525..65528 free in .cp0
  const std::string other = (folder_ / "other.idx").string();
  // Both databases start from the same bitmap, so their files can be compared byte for byte.
  for (const std::string& db : {database_, other}) {
    WriteBytes(CommentFilePath(db, 0), bitmap);
  }
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back("comment " + std::to_string(i));
  texts.push_back(std::string(300, 'x'));  // cut to 256 bytes
  {
    // The block ends the writer's life before the files are compared.
    NewCommentWriter writer(database_);
    for (const std::string& text : texts) {
      const CommentWriteResult byWriter = writer.Write(text, messages_);
      // Each text is written by both, and the writer must return the same file and number that
      // WriteComment returned for the other database.
      const CommentWriteResult byPath = WriteComment(other, 0, 0, text, messages_);
      ASSERT_TRUE(byWriter.Ok());
      EXPECT_EQ((CommentRef{byWriter.file, byWriter.number}),
                (CommentRef{byPath.file, byPath.number}));
    }
  }
  EXPECT_TRUE(messages_.shown.empty());
  for (int file : {0, 1}) {
    EXPECT_EQ(ReadBytes(CommentFilePath(database_, file)), ReadBytes(CommentFilePath(other, file)))
        << file;
  }
  EXPECT_EQ(ReadComment(database_, 1, 36, messages_), "comment 39");
}

TEST_F(CommentFileTest, NewCommentWriterFreesTheNumberOfAFailedTextWrite) {
  NewCommentWriter writer(database_);
  for (int n = 1; n <= 32; ++n) ASSERT_TRUE(writer.Write("x", messages_).Ok());
  CommentWriteResult result;
  {
    // Same limit as above: number 33 is freed after its text write fails, and the same writer
    // hands it out again afterwards.
    testing::FileSizeLimit limit(2 * kRecord);  // number 33 needs record 2
    result = writer.Write("lost", messages_);
  }
  EXPECT_EQ(result.status, CommentStatus::kFileError);
  EXPECT_EQ(result.number, 0);
  EXPECT_FALSE(InUse(0, 33));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("(002)"), std::string::npos);
  EXPECT_EQ(writer.Write("kept", messages_).number, 33);
  EXPECT_EQ(ReadComment(database_, 0, 33, messages_), "kept");
}

}  // namespace
}  // namespace sorvi
