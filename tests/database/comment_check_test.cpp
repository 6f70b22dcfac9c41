/*
 * Checks CheckCommentIndex, which takes every comment reference a source hands to its visitor and
 * tests each against the in-use bitmap of the comment file it names. It writes the free and
 * duplicate references to ComErr.txt and all of them to ComIdx.txt in the output folder, then
 * shows a message. A CommentUseSource is a callable that visits each CommentUse and returns
 * whether the references could be read; Uses builds one from a list, and KpfCommentUses reads them
 * from the .kpf beside the database.
 */
#include "database/comment_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comment_test_support.h"

namespace sorvi {
namespace {

using testing::CommentTest;
using testing::ReadBytes;
using testing::WriteBytes;

// Copies the bytes as they are, with no decoding, so the Shift-JIS text of the report files
// compares directly with the byte literals.
std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

CommentUseSource Uses(std::vector<CommentUse> uses, bool readable = true) {
  // The lambda holds its own copy of the list; a false readable stands for a source whose
  // references could not be read.
  return [uses, readable](const CommentUseVisitor& visit) {
    for (const CommentUse& use : uses) visit(use);
    return readable;
  };
}

class CommentCheckTest : public CommentTest {
 protected:
  void SetUp() override {
    CommentTest::SetUp();
    // .cp0 with numbers 1 and 3 in use, .cp1 with number 1.
    std::vector<std::uint8_t> bitmap(kCommentRecordSize, 0);
    // Bits run most significant first, with number n at byte (n-1)/8: 0xA0 is 1010'0000, which is
    // numbers 1 and 3; the last byte's low bit is the one a new comment file sets.
    bitmap[0] = 0xA0;
    bitmap.back() = 0x01;
    WriteBytes(Beside(".cp0"), bitmap);
    // The same vector is reused, so .cp1 keeps that last bit and has only number 1 in use.
    bitmap[0] = 0x80;
    WriteBytes(Beside(".cp1"), bitmap);
    output_ = (folder_ / "program").string();
    std::filesystem::create_directory(output_);
  }

  std::filesystem::path Output(const char* name) const {
    return std::filesystem::path(output_) / name;
  }

  RecordedMessages messages_;
  std::string output_;
};

TEST_F(CommentCheckTest, ReportsFreeAndDuplicateReferencesAndListsEveryReference) {
  // Number 0 means no comment and is neither checked nor counted, so 4 of the 5 uses count; the
  // second (0,1) is the duplicate and the free number 2 is the error. The report shows the entry
  // plus one, three digits wide: entry 9 as 010 and entry 300 as 301, with game 1234 printed in
  // full.
  const CommentCheckResult result = CheckCommentIndex(database_, output_,
                                                      Uses({{1, 0, {0, 1}},
                                                            {1, 4, {0, 2}},  // free number
                                                            {2, 9, {0, 1}},  // met before
                                                            {3, 0, {0, 0}},  // no comment
                                                            {1234, 300, {0, 3}}}),
                                                      messages_);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.uses, 4);
  EXPECT_EQ(result.errors, 1);
  EXPECT_EQ(result.duplicates, 1);
  EXPECT_EQ(ReadText(Output("ComErr.txt")),
            "Comment Idx Error!     --- 棋譜=001,手数=005,Ｎｏ=2\r\n"
            "Comment Idx Duplicate! --- 棋譜=002,手数=010,Ｎｏ=1\r\n");
  EXPECT_EQ(ReadText(Output("ComIdx.txt")),
            "Comment --- 棋譜=001,手数=001,Ｎｏ=1\r\n"
            "Comment --- 棋譜=001,手数=005,Ｎｏ=2\r\n"
            "Comment --- 棋譜=002,手数=010,Ｎｏ=1\r\n"
            "Comment --- 棋譜=1234,手数=301,Ｎｏ=3\r\n");
  // The Shift-JIS bytes of the field names, as the files hold them.
  EXPECT_EQ(ReadText(Output("ComIdx.txt")).substr(12, 7), "\x8a\xfb\x95\x88=00");
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Comment Check Finished.");
  EXPECT_EQ(messages_.shown[0].kind, MessageKind::kInformation);
}

TEST_F(CommentCheckTest, EachReferenceIsCheckedAgainstTheFileItNames) {
  const CommentCheckResult result = CheckCommentIndex(
      database_, output_, Uses({{1, 0, {1, 1}}, {1, 1, {0, 1}}, {1, 2, {1, 3}}, {1, 3, {7, 1}}}),
      messages_);
  // (1,1) and (0,1) are different comments; .cp1 has no 3; .cp7 does not exist.
  EXPECT_EQ(result.errors, 2);
  EXPECT_EQ(result.duplicates, 0);
  // Errors appear in the order they are met, each with its entry plus one.
  EXPECT_EQ(ReadText(Output("ComErr.txt")),
            "Comment Idx Error!     --- 棋譜=001,手数=003,Ｎｏ=3\r\n"
            "Comment Idx Error!     --- 棋譜=001,手数=004,Ｎｏ=1\r\n");
}

TEST_F(CommentCheckTest, ReadsReferencesFromTheKpf) {
  // Two games; entry bytes: 3 = file in the low four bits (high bits are other data),
  // 4..5 = number, little-endian.
  std::vector<std::uint8_t> kpf(2 * 2048, 0);
  // Each game takes 2048 bytes, which is 256 entries of 8 bytes; 0xF0 names file 0 and 0x31 names
  // file 1, since only the low four bits count, and 300 is stored as 0x2C, 0x01.
  auto put = [&](std::size_t game, std::size_t entry, std::uint8_t byte3, int number) {
    std::uint8_t* e = &kpf[(game - 1) * 2048 + entry * 8];
    e[0] = 77;  // destination, ignored
    e[3] = byte3;
    e[4] = static_cast<std::uint8_t>(number & 0xFF);
    e[5] = static_cast<std::uint8_t>(number >> 8);
  };
  put(1, 0, 0xF0, 1);
  put(1, 255, 0x02, 0x1234);
  put(2, 7, 0x31, 300);
  put(2, 8, 0x05, 0);  // a file number without a comment number is no reference
  WriteBytes(Beside(".kpf"), kpf);

  std::vector<std::tuple<int, int, int, int>> seen;
  ASSERT_TRUE(KpfCommentUses(database_)([&](const CommentUse& use) {
    seen.emplace_back(use.game, use.entry, use.ref.file, use.ref.number);
  }));
  const std::vector<std::tuple<int, int, int, int>> expected = {
      {1, 0, 0, 1}, {1, 255, 2, 0x1234}, {2, 7, 1, 300}};
  EXPECT_EQ(seen, expected);

  // Without the .kpf, the source reports its references as unreadable by returning false.
  std::filesystem::remove(Beside(".kpf"));
  EXPECT_FALSE(KpfCommentUses(database_)([](const CommentUse&) {}));
}

TEST_F(CommentCheckTest, UnreadableReferencesOrUnwritableFilesAreReported) {
  // Neither failure shows the finished message: an unreadable source names the database, and an
  // output folder that does not exist names the ComErr.txt that could not be written; both are
  // warnings.
  CheckCommentIndex(database_, output_, Uses({{1, 0, {0, 1}}}, false), messages_);
  CheckCommentIndex(database_, (folder_ / "missing").string(), Uses({{1, 0, {0, 1}}}), messages_);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text, "\rComment Check Error!\r\r" + database_);
  EXPECT_EQ(messages_.shown[1].text,
            "\rComment Check Error!\r\r" + (folder_ / "missing" / "ComErr.txt").string());
  for (const auto& shown : messages_.shown) EXPECT_EQ(shown.kind, MessageKind::kWarning);
}

}  // namespace
}  // namespace sorvi
