#include "database/master_openings.h"

#include <gtest/gtest.h>

#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;
using testing::Pad;

class MasterOpenings : public testing::MasterFolderTest {
 protected:
  MasterLoadReport Load(const std::string& bytes) {
    WriteFile(kOpeningFileName, bytes);
    return LoadOpeningTable(Folder(), table_, messages_);
  }

  OpeningTable table_;
  RecordedMessages messages_;
};

// A blank line and a line whose name is only spaces keep their entries but leave them empty, and
// they do not take a position. The named lines at indexes 0, 2 and 4 are therefore positions 1, 2
// and 3.
TEST_F(MasterOpenings, LineIFillsEntryIAndPositionsCountNamedLines) {
  Load(CrLf({"  5 矢倉", "", "012 四間　飛車 ", "  7    ", "999 その他"}));
  EXPECT_EQ(table_.entries[0], (NamedEntry{5, 1, "矢倉"}));
  EXPECT_TRUE(table_.entries[1].IsEmpty());
  EXPECT_EQ(table_.entries[2], (NamedEntry{12, 2, "四間　飛車"}));
  EXPECT_TRUE(table_.entries[3].IsEmpty());
  EXPECT_EQ(table_.entries[4], (NamedEntry{999, 3, "その他"}));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterOpenings, CodeZeroAndTrimmedNamesTakeTheirEntries) {
  Load(CrLf({"000 未分類", "  0 　力戦　", "  3 矢倉 ", "  4 　"}));
  EXPECT_EQ(table_.entries[0], (NamedEntry{0, 1, "未分類"}));
  // Only half-width spaces are trimmed at the ends, so the full-width spaces around 力戦 survive.
  // Compare 矢倉 followed by a space, which becomes 矢倉.
  EXPECT_EQ(table_.entries[1], (NamedEntry{0, 2, "　力戦　"}));
  EXPECT_EQ(table_.entries[2], (NamedEntry{3, 3, "矢倉"}));
  EXPECT_TRUE(table_.entries[3].IsEmpty());
  EXPECT_EQ(OpeningPosition(table_, 3), 3);
  EXPECT_EQ(OpeningCodeAt(table_, 3), 3);
  EXPECT_EQ(OpeningCodeAt(table_, 1), 0);
  EXPECT_EQ(OpeningCodeByName(table_, "力戦"), 0);  // code 0 names no opening
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterOpenings, BrokenLinesAreReportedAndLinesPastTheHundredthIgnored) {
  std::vector<std::string> lines = {
      "abc 文字", "1000 桁あふれ", " -5 負", "  5x 詰まった", "  6 角換わり",
      "1",  // too short to carry a name: nothing to report
  };
  while (lines.size() < 100) lines.push_back("");
  lines.push_back("101 百一行目");
  lines.push_back("abc 百二行目");
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const MasterLoadReport report = Load(bytes);
  const std::vector<BadLine> expected = {
      {1, BadLineReason::kNotANumber},
      {2, BadLineReason::kOutOfRange},
      {3, BadLineReason::kNotANumber},
      {4, BadLineReason::kNotANumber},
  };
  EXPECT_EQ(report.badLines, expected);
  // Four broken lines come before 角換わり, so it sits at index 4 but is the first named line and
  // takes position 1.
  EXPECT_EQ(table_.entries[4], (NamedEntry{6, 1, "角換わり"}));
  EXPECT_EQ(OpeningCodeByName(table_, "百一行目"), 0);
  // Four bad lines produce one message. It names the first bad line and its reason, then counts
  // the other three.
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "\rSenkei.dat の 1行目を読み飛ばしました。\r（番号が数字ではありません）"
            "\rほかに 3 行を読み飛ばしました。");
}

// The first load fills entry 0. Reloading after the file is removed clears it again and shows a
// single message.
TEST_F(MasterOpenings, UnreadableFileLeavesTheTableEmpty) {
  Load(CrLf({"  1 矢倉"}));
  std::filesystem::remove(PathOf(kOpeningFileName));
  LoadOpeningTable(Folder(), table_, messages_);
  EXPECT_TRUE(table_.entries[0].IsEmpty());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r戦型名データが読めません。");
}

TEST_F(MasterOpenings, Lookups) {
  Load(CrLf({"  3 矢倉", " 40 四間 飛車"}));
  // Names are padded to 30 bytes. An unknown code is shown as [#41], and code 0 becomes 30 spaces.
  EXPECT_EQ(OpeningName(table_, 40), Pad("四間 飛車", 30));
  EXPECT_EQ(OpeningName(table_, 41), Pad("[#41]", 30));
  EXPECT_EQ(OpeningName(table_, 0), std::string(30, ' '));
  // The lookup matches once spaces are removed: 四間飛車 finds 四間 飛車. A partial name such as 飛車 finds
  // nothing and gives 0.
  EXPECT_EQ(OpeningCodeByName(table_, "四間飛車"), 40);
  EXPECT_EQ(OpeningCodeByName(table_, "飛車"), 0);
  // Position 2 holds code 40, and position 3 does not exist, so it gives 0. OpeningPosition maps a
  // code back to its position, and code 0 has position 0.
  EXPECT_EQ(OpeningCodeAt(table_, 2), 40);
  EXPECT_EQ(OpeningCodeAt(table_, 3), 0);
  EXPECT_EQ(OpeningPosition(table_, 3), 1);
  EXPECT_EQ(OpeningPosition(table_, 0), 0);
}

}  // namespace
}  // namespace sorvi
