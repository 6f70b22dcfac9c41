/*
 * Checks how LoadTournamentTable turns the tournament master file into a TournamentTable and how
 * the lookup functions answer from it. Each test writes the file's bytes into the fixture's
 * temporary folder through Load. It then inspects three things: table_.main, with one NamedEntry
 * of code, list position and name per accepted main line; table_.subs, indexed by tournament code
 * and then by line order under that tournament; and the returned MasterLoadReport along with the
 * text recorded in messages_. A "++" line attaches to the latest main line, and other unrecognised
 * lines are dropped without a report.
 */
#include "database/master_tournaments.h"

#include <gtest/gtest.h>

#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;
using testing::Pad;

class MasterTournaments : public testing::MasterFolderTest {
 protected:
  // Writes the bytes under the name the loader reads, then loads into the same table_ and
  // messages_, so a second call in one test reloads over the first result.
  MasterLoadReport Load(const std::string& bytes) {
    WriteFile(kTournamentFileName, bytes);
    return LoadTournamentTable(Folder(), table_, messages_);
  }

  TournamentTable table_;
  RecordedMessages messages_;
};

TEST_F(MasterTournaments, LeadingSpaceAndLeadingZeroBothGiveTheCode) {
  // " 1" and "02" both parse as codes. An ASCII space inside a name ("若葉 戦") is kept. The three
  // sub lines under code 2 take slots 0 and 1 in file order, whatever their codes.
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
  // The unnamed " 3 " line uses main[0] but gets no list position, so 銀河杯 in main[1] is position
  // 1. Its sub line is still stored under code 3.
  Load(CrLf({" 3 ", "++01 一次予選", " 4 銀河杯", "++02 決勝"}));
  EXPECT_TRUE(table_.main[0].IsEmpty());
  EXPECT_EQ(table_.main[1], (NamedEntry{4, 1, "銀河杯"}));
  EXPECT_EQ(table_.subs[3][0], (NamedEntry{1, 1, "一次予選"}));
  EXPECT_EQ(table_.subs[4][0], (NamedEntry{2, 1, "決勝"}));
  // A sub name still resolves under the unnamed tournament, while the tournament itself falls back
  // to "[#code]" padded to 20 bytes.
  EXPECT_EQ(SubTournamentName(table_, 3, 1), Pad("一次予選", 20));
  EXPECT_EQ(TournamentName(table_, 3), Pad("[#3]", 20));
}

TEST_F(MasterTournaments, OtherLinesAreIgnoredAndNamesAreCutToTwentyBytes) {
  // "# comment", the empty line and the single-plus "+01 half" are dropped without becoming bad
  // lines.
  Load(CrLf(
      {"# comment", "", " 5 一二三四五六七八九十壱弐", "+01 half", "06 abcdefghijklmnopqrs名"}));
  // Twelve double-byte characters make 24 bytes. The 20-byte limit falls on a character boundary,
  // so the first ten remain.
  EXPECT_EQ(table_.main[0].name, "一二三四五六七八九十");
  // Byte 23 is the lead byte of 名: the name ends before it.
  EXPECT_EQ(table_.main[1].name, "abcdefghijklmnopqrs");
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterTournaments, CodeZeroTakesItsSlotPositionAndName) {
  // Code 0 is an ordinary main line for slots and positions: 未分類 is position 1 and pushes 青葉杯 to
  // 2. Its "++01" line is not checked here.
  Load(CrLf({"00 未分類", "++01 迷子", " 1 青葉杯", "++00 予選", "++01 本戦", " 0 雑多"}));
  EXPECT_EQ(table_.main[0], (NamedEntry{0, 1, "未分類"}));
  EXPECT_EQ(table_.main[1], (NamedEntry{1, 2, "青葉杯"}));
  EXPECT_EQ(table_.main[2], (NamedEntry{0, 3, "雑多"}));
  EXPECT_EQ(table_.subs[1][0], (NamedEntry{0, 1, "予選"}));
  EXPECT_EQ(table_.subs[1][1], (NamedEntry{1, 2, "本戦"}));
  // The choice lists keep one item per named line; code 0 stays "no tournament".
  EXPECT_EQ(TournamentPosition(table_, 1), 2);
  // Position 1 holds code 0, so the list maps it back to 0. TournamentName(0) is blank rather than
  // "[#0]".
  EXPECT_EQ(TournamentCodeAt(table_, 1), 0);
  EXPECT_EQ(TournamentCodeAt(table_, 2), 1);
  EXPECT_EQ(TournamentName(table_, 0), std::string(20, ' '));
  // ++00 took sub position 1, which puts sub code 1 at position 2 under tournament 1.
  EXPECT_EQ(SubTournamentCodeAt(table_, 1, 2), 1);
  EXPECT_EQ(SubTournamentPosition(table_, 1, 1), 2);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterTournaments, NamesKeepTheirFullWidthSpaces) {
  Load(CrLf({" 1 　名人戦　", "++01  　予選 ", " 2 　"}));
  EXPECT_EQ(table_.main[0].name, "　名人戦　");
  EXPECT_EQ(table_.subs[1][0].name, "　予選");
  EXPECT_TRUE(table_.main[1].IsEmpty());  // a name of spaces only is no name
  EXPECT_EQ(TournamentCodeByName(table_, "名人戦"), 1);
}

TEST_F(MasterTournaments, LinesWithoutRoomAreLeftOutQuietly) {
  std::vector<std::string> lines = {
      "++01 表の前",  // before any tournament line
      "00 未分類",     "++01 零番の下",
      "++xx 零番の下",  // even broken, as nothing reads it
      " 1 青葉杯",     "++11 範囲外",
  };
  // Eleven more "++" lines under 青葉杯: with "++11" they fill the ten slots, and the
  // last two are beyond them.
  for (int i = 0; i < 11; ++i) lines.push_back("++0" + std::to_string(i % 9 + 1) + " 詳細");
  // The line list is a vector built at run time, so CrLf cannot take it and the CR LF ends are
  // added here.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const MasterLoadReport report = Load(bytes);
  // Lines before any tournament, lines under code 0 and lines past the sub slots all vanish
  // without a report or message.
  EXPECT_TRUE(report.badLines.empty());
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(table_.subs[1][0].IsEmpty());  // "++11" took slot 0 without a name
  // The nameless "++11" took no position, so the first 詳細 is position 1.
  EXPECT_EQ(table_.subs[1][1], (NamedEntry{1, 1, "詳細"}));
  // Slot 9 holds the ninth 詳細 (i = 8, code 9) with position 9. The tenth and eleventh 詳細 find no
  // slot.
  EXPECT_EQ(table_.subs[1][9].position, 9);
  EXPECT_EQ(table_.main[1], (NamedEntry{1, 2, "青葉杯"}));
}

TEST_F(MasterTournaments, BrokenLinesAreReportedOnceWithoutMisplacingSubEntries) {
  const MasterLoadReport report = Load(CrLf({
      " 1 青葉杯",
      "1x 壊れた行",  // 2: its sub-entries must not join 青葉杯
      "++01 迷子",    // 3: left out with the line above
      " 2 若葉戦",
      "++ab 数字なし",  // 5
      "++-1 負",        // 6
      "++02 本戦",
  }));
  // Line numbers count every line of the file from 1. "++-1" parses but is out of range, while
  // "++ab" is not a number.
  const std::vector<BadLine> expected = {
      {2, BadLineReason::kNotANumber},
      {5, BadLineReason::kNotANumber},
      {6, BadLineReason::kOutOfRange},
  };
  EXPECT_EQ(report.badLines, expected);
  EXPECT_TRUE(table_.subs[1][0].IsEmpty());
  // The two broken "++" lines still count as lines under 若葉戦.
  EXPECT_EQ(table_.subs[2][2], (NamedEntry{2, 1, "本戦"}));
  ASSERT_EQ(messages_.shown.size(), 1u);
  // A single message names only the first bad line and its reason, then counts the remaining two.
  EXPECT_EQ(messages_.shown[0].text,
            "\rSorvi.dat の 2行目を読み飛ばしました。\r（番号が数字ではありません）"
            "\rほかに 2 行を読み飛ばしました。");
}

TEST_F(MasterTournaments, TheHundredAndFirstMainLineIsSkipped) {
  std::string bytes;
  // Codes 1 to 99 take main[0] to main[98], with single-digit codes written with a leading space.
  for (int i = 1; i <= 99; ++i) bytes += (i < 10 ? " " : "") + std::to_string(i) + " 棋戦\r\n";
  bytes += "99 百番目\r\n++01 百番目の詳細\r\n12 百一番目\r\n++01 迷子\r\n";
  const MasterLoadReport report = Load(bytes);
  EXPECT_EQ(report.badLines, (std::vector<BadLine>{{102, BadLineReason::kTooManyEntries}}));
  EXPECT_EQ(table_.main[99], (NamedEntry{99, 100, "百番目"}));
  // subs is indexed by code, so code 99's sub slot 0 holds the detail line from the later 99.
  EXPECT_EQ(table_.subs[99][0].name, "百番目の詳細");
  EXPECT_EQ(TournamentCodeByName(table_, "百一番目"), 0);
  EXPECT_EQ(SubTournamentCodeByName(table_, 12, "迷子"), 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
  // With one bad line, the message has no "ほかに" sentence.
  EXPECT_EQ(messages_.shown[0].text,
            "\rSorvi.dat の 102行目を読み飛ばしました。\r（登録数が上限を超えています）");
}

TEST_F(MasterTournaments, UnreadableFileLeavesTheTableEmpty) {
  Load(CrLf({" 1 青葉杯"}));
  std::filesystem::remove(PathOf(kTournamentFileName));
  // The same table_ is reloaded after the file is removed, which shows that a failed read empties
  // an already filled table.
  const MasterLoadReport report = LoadTournamentTable(Folder(), table_, messages_);
  EXPECT_FALSE(report.fileRead);
  EXPECT_TRUE(table_.main[0].IsEmpty());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋戦名データが読めません。");
}

TEST_F(MasterTournaments, Lookups) {
  Load(CrLf({" 7 青葉 杯", "++03 予選", "++05 本　戦", " 8 ", "12 若葉戦"}));
  // Known names are padded to 20 bytes, unknown codes give "[#code]", and code 0 gives twenty
  // spaces.
  EXPECT_EQ(TournamentName(table_, 7), Pad("青葉 杯", 20));
  EXPECT_EQ(TournamentName(table_, 9), Pad("[#9]", 20));
  EXPECT_EQ(TournamentName(table_, 0), std::string(20, ' '));
  EXPECT_EQ(SubTournamentName(table_, 7, 5), Pad("本　戦", 20));
  EXPECT_EQ(SubTournamentName(table_, 7, 4), Pad("[#4]", 20));
  // A main code or sub code of 0 gives blanks. An unknown main code such as 500 still gives
  // "[#sub]".
  EXPECT_EQ(SubTournamentName(table_, 0, 3), std::string(20, ' '));
  EXPECT_EQ(SubTournamentName(table_, 7, 0), std::string(20, ' '));
  EXPECT_EQ(SubTournamentName(table_, 500, 1), Pad("[#1]", 20));

  EXPECT_EQ(TournamentCodeByName(table_, "青葉杯"), 7);
  // Spaces of either width are passed over on both sides of the comparison, but a prefix such as
  // "青葉" and an empty name find nothing.
  EXPECT_EQ(TournamentCodeByName(table_, " 若葉　戦 "), 12);
  EXPECT_EQ(TournamentCodeByName(table_, "青葉"), 0);
  EXPECT_EQ(TournamentCodeByName(table_, ""), 0);
  EXPECT_EQ(SubTournamentCodeByName(table_, 7, "本戦"), 5);
  // Sub-name lookup is scoped to its tournament, so 本戦 under 12 is not found.
  EXPECT_EQ(SubTournamentCodeByName(table_, 12, "本戦"), 0);

  // The unnamed line takes a slot but no list position.
  EXPECT_EQ(TournamentPosition(table_, 7), 1);
  EXPECT_EQ(TournamentPosition(table_, 12), 2);
  EXPECT_EQ(TournamentPosition(table_, 8), 0);
  EXPECT_EQ(TournamentPosition(table_, 0), 0);
  EXPECT_EQ(TournamentCodeAt(table_, 2), 12);
  EXPECT_EQ(TournamentCodeAt(table_, 0), 0);
  // Positions beyond the two named lines, or position 0, map to code 0.
  EXPECT_EQ(TournamentCodeAt(table_, 3), 0);
  EXPECT_EQ(SubTournamentPosition(table_, 7, 5), 2);
  EXPECT_EQ(SubTournamentCodeAt(table_, 7, 1), 3);
  EXPECT_EQ(SubTournamentCodeAt(table_, 7, 3), 0);
  // Sub position 3 is past the two subs of tournament 7, and code 101 returns 0 as well.
  EXPECT_EQ(SubTournamentCodeAt(table_, 101, 1), 0);
}

}  // namespace
}  // namespace sorvi
