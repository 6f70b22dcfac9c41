#include "database/master_tournaments.h"

#include <gtest/gtest.h>

#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;
using testing::Pad;

class MasterTournaments : public testing::MasterFolderTest {
 protected:
  MasterLoadReport Load(const std::string& bytes) {
    WriteFile(kTournamentFileName, bytes);
    return LoadTournamentTable(Folder(), table_, messages_);
  }

  TournamentTable table_;
  RecordedMessages messages_;
};

TEST_F(MasterTournaments, LeadingSpaceAndLeadingZeroBothGiveTheCode) {
  Load(CrLf({" 1 青葉杯", "++01 予選", "02 若葉 戦", "++02 本戦", "++01 予選"}));
  EXPECT_EQ(table_.main[0], (NamedEntry{1, 1, "青葉杯"}));
  EXPECT_EQ(table_.main[1], (NamedEntry{2, 2, "若葉 戦"}));
  EXPECT_EQ(table_.subs[1][0], (NamedEntry{1, 1, "予選"}));
  // Sub-entries sit in line order with their own codes; positions restart per tournament.
  EXPECT_EQ(table_.subs[2][0], (NamedEntry{2, 1, "本戦"}));
  EXPECT_EQ(table_.subs[2][1], (NamedEntry{1, 2, "予選"}));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterTournaments, AnUnnamedMainLineTakesASlotAndKeepsItsSubEntries) {
  Load(CrLf({" 3 ", "++01 一次予選", " 4 銀河杯", "++02 決勝"}));
  EXPECT_TRUE(table_.main[0].IsEmpty());
  EXPECT_EQ(table_.main[1], (NamedEntry{4, 1, "銀河杯"}));
  EXPECT_EQ(table_.subs[3][0], (NamedEntry{1, 1, "一次予選"}));
  EXPECT_EQ(table_.subs[4][0], (NamedEntry{2, 1, "決勝"}));
  EXPECT_EQ(SubTournamentName(table_, 3, 1), Pad("一次予選", 20));
  EXPECT_EQ(TournamentName(table_, 3), Pad("[#3]", 20));
}

TEST_F(MasterTournaments, OtherLinesAreIgnoredAndNamesAreCutToTwentyBytes) {
  Load(CrLf(
      {"# comment", "", " 5 一二三四五六七八九十壱弐", "+01 half", "06 abcdefghijklmnopqrs名"}));
  EXPECT_EQ(table_.main[0].name, "一二三四五六七八九十");
  // Byte 23 is the lead byte of 名: the name ends before it.
  EXPECT_EQ(table_.main[1].name, "abcdefghijklmnopqrs");
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterTournaments, BadLinesAreSkippedWithoutMisplacingSubEntries) {
  std::vector<std::string> lines = {
      " 1 青葉杯",
      "1x 壊れた行",  // 2: not a number; its sub-entry must not join 青葉杯
      "++01 迷子",    // 3
      "00 零番",      // 4: out of range
      "++01 迷子",    // 5: still no parent
      " 2 若葉戦",
      "++11 範囲外",    // 7
      "++ab 数字なし",  // 8
  };
  // Ten more "++" lines under 若葉戦 (lines 9-18): only eight slots are left.
  for (int i = 0; i < 10; ++i) lines.push_back("++0" + std::to_string(i % 9 + 1) + " 詳細");
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const MasterLoadReport report = Load(bytes);
  const std::vector<BadLine> expected = {
      {2, BadLineReason::kNotANumber},      {3, BadLineReason::kNoParent},
      {4, BadLineReason::kOutOfRange},      {5, BadLineReason::kNoParent},
      {7, BadLineReason::kOutOfRange},      {8, BadLineReason::kNotANumber},
      {17, BadLineReason::kTooManyEntries}, {18, BadLineReason::kTooManyEntries},
  };
  EXPECT_EQ(report.badLines, expected);
  EXPECT_TRUE(table_.subs[1][0].IsEmpty());
  // Lines 7 and 8 took sub slots 0 and 1; the ten "++" lines fill slots 2 to 9.
  EXPECT_TRUE(table_.subs[2][1].IsEmpty());
  EXPECT_EQ(table_.subs[2][2], (NamedEntry{1, 1, "詳細"}));
  EXPECT_EQ(table_.subs[2][9].position, 8);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "\rSorvi.dat の 2行目を読み飛ばしました。\r（番号が数字ではありません）"
            "\rほかに 7 行を読み飛ばしました。");
}

TEST_F(MasterTournaments, TheHundredAndFirstMainLineIsSkipped) {
  std::string bytes;
  for (int i = 1; i <= 99; ++i) bytes += (i < 10 ? " " : "") + std::to_string(i) + " 棋戦\r\n";
  bytes += "99 百番目\r\n++01 百番目の詳細\r\n12 百一番目\r\n++01 迷子\r\n";
  const MasterLoadReport report = Load(bytes);
  EXPECT_EQ(report.badLines, (std::vector<BadLine>{{102, BadLineReason::kTooManyEntries},
                                                   {103, BadLineReason::kNoParent}}));
  EXPECT_EQ(table_.main[99], (NamedEntry{99, 100, "百番目"}));
  EXPECT_EQ(table_.subs[99][0].name, "百番目の詳細");
  EXPECT_EQ(TournamentCodeByName(table_, "百一番目"), 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
}

TEST_F(MasterTournaments, UnreadableFileLeavesTheTableEmpty) {
  Load(CrLf({" 1 青葉杯"}));
  std::filesystem::remove(PathOf(kTournamentFileName));
  const MasterLoadReport report = LoadTournamentTable(Folder(), table_, messages_);
  EXPECT_FALSE(report.fileRead);
  EXPECT_TRUE(table_.main[0].IsEmpty());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋戦名データが読めません。");
}

TEST_F(MasterTournaments, Lookups) {
  Load(CrLf({" 7 青葉 杯", "++03 予選", "++05 本　戦", " 8 ", "12 若葉戦"}));
  EXPECT_EQ(TournamentName(table_, 7), Pad("青葉 杯", 20));
  EXPECT_EQ(TournamentName(table_, 9), Pad("[#9]", 20));
  EXPECT_EQ(TournamentName(table_, 0), std::string(20, ' '));
  EXPECT_EQ(SubTournamentName(table_, 7, 5), Pad("本　戦", 20));
  EXPECT_EQ(SubTournamentName(table_, 7, 4), Pad("[#4]", 20));
  EXPECT_EQ(SubTournamentName(table_, 0, 3), std::string(20, ' '));
  EXPECT_EQ(SubTournamentName(table_, 7, 0), std::string(20, ' '));
  EXPECT_EQ(SubTournamentName(table_, 500, 1), Pad("[#1]", 20));

  EXPECT_EQ(TournamentCodeByName(table_, "青葉杯"), 7);
  EXPECT_EQ(TournamentCodeByName(table_, " 若葉　戦 "), 12);
  EXPECT_EQ(TournamentCodeByName(table_, "青葉"), 0);
  EXPECT_EQ(TournamentCodeByName(table_, ""), 0);
  EXPECT_EQ(SubTournamentCodeByName(table_, 7, "本戦"), 5);
  EXPECT_EQ(SubTournamentCodeByName(table_, 12, "本戦"), 0);

  // The unnamed line takes a slot but no list position.
  EXPECT_EQ(TournamentPosition(table_, 7), 1);
  EXPECT_EQ(TournamentPosition(table_, 12), 2);
  EXPECT_EQ(TournamentPosition(table_, 8), 0);
  EXPECT_EQ(TournamentPosition(table_, 0), 0);
  EXPECT_EQ(TournamentCodeAt(table_, 2), 12);
  EXPECT_EQ(TournamentCodeAt(table_, 0), 0);
  EXPECT_EQ(TournamentCodeAt(table_, 3), 0);
  EXPECT_EQ(SubTournamentPosition(table_, 7, 5), 2);
  EXPECT_EQ(SubTournamentCodeAt(table_, 7, 1), 3);
  EXPECT_EQ(SubTournamentCodeAt(table_, 7, 3), 0);
  EXPECT_EQ(SubTournamentCodeAt(table_, 101, 1), 0);
}

}  // namespace
}  // namespace sorvi
