/*
 * Tests LoadPlayerTable and the player lookups. Fixed-width lines fill entries indexed by player
 * number, each with padded kanji and kana fields and a short name that has no spaces. A pick list
 * is built from used entries only, sorted by registration or by category then kana. Bad lines are
 * skipped and summarised in one message. PlayerName, PlayerNumberByName, PlayerRow and the
 * PickLine accessors all read the loaded table.
 */
#include "database/master_players.h"

#include <gtest/gtest.h>

#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;
using testing::Pad;

using testing::FreeSlot;
using testing::Used;

class MasterPlayers : public testing::MasterFolderTest {
 protected:
  // The default order is by name, so only tests that pass another order get registration order.
  MasterLoadReport Load(const std::string& bytes, PlayerOrder order = PlayerOrder::kByName) {
    WriteFile(kPlayerFileName, bytes);
    return LoadPlayerTable(Folder(), order, table_, messages_);
  }

  PlayerTable table_;
  RecordedMessages messages_;
};

TEST_F(MasterPlayers, FixtureLinesHaveTheFileWidth) {
  EXPECT_EQ(Used("  1", 'A', "青木 一郎", "ｱｵｷ ｲﾁﾛｳ").size(), kPlayerLineBytes);
  EXPECT_EQ(FreeSlot("123", 'E').size(), kPlayerLineBytes);
}

TEST_F(MasterPlayers, UsedLinesFillTheirNumbersAndFreeSlotsStayEmpty) {
  const MasterLoadReport report = Load(CrLf({
      Used("  7", 'A', "青木 一郎", "ｱｵｷ ｲﾁﾛｳ"),
      FreeSlot("123", 'E'),
      Used("501", 'E', "　川辺　花子", "ｶﾜﾍﾞ ﾊﾅｺ"),
  }));
  EXPECT_TRUE(report.fileRead);
  EXPECT_TRUE(report.badLines.empty());
  EXPECT_TRUE(messages_.shown.empty());

  const PlayerEntry& aoki = table_.entries[7];
  EXPECT_EQ(aoki.number, 7);
  EXPECT_EQ(aoki.category, 'A');
  EXPECT_EQ(aoki.kanji, Pad("青木 一郎", 20));
  EXPECT_EQ(aoki.kana, Pad("ｱｵｷ ｲﾁﾛｳ", 20));
  EXPECT_EQ(aoki.shortName, "青木一郎");
  EXPECT_EQ(table_.entries[501].shortName, "川辺花子");
  EXPECT_FALSE(table_.entries[123].IsUsed());
  EXPECT_EQ(table_.pickList.size(), 2u);
}

TEST_F(MasterPlayers, ShortNameIsCutToFourteenBytesOrThirteenAtASplit) {
  Load(CrLf({
      Used("  1", 'A', "一二三四五六七八", "ｱ"),   // 16 bytes -> 14
      Used("  2", 'A', "a一二三四五六七八", "ｲ"),  // byte 14 splits 七 -> 13
  }));
  EXPECT_EQ(table_.entries[1].shortName, "一二三四五六七");
  EXPECT_EQ(table_.entries[2].shortName, "a一二三四五六");
}

// The reasons differ: -5 and 0 are out of range, while x1 is not a number. A five-digit number
// overflows its columns and is also reported as out of range. Blank lines and lines of only spaces
// are skipped silently.
TEST_F(MasterPlayers, BadLinesAreSkippedAndReportedOnce) {
  const MasterLoadReport report = Load(CrLf({
      Used("  1", 'A', "青木一郎", "ｱｵｷ"),
      "12 E",                             // 2: short
      Used(" x1", 'A', "誤り", "ｱ"),      // 3: not a number
      "10000 E 長すぎる番号          ｱ",  // 4: wider than its columns
      Used(" -5", 'B', "負の番号", "ｱ"),  // 5: out of range
      Used("  0", 'B', "零番", "ｱ"),      // 6: out of range
      "",                                 // blank lines say nothing
      "      ",
      Used("  9", ' ', "分類なし", "ｱ"),  // 9: no category
      Used("  2", 'B', "石田二郎", "ｲｼﾀﾞ"),
  }));
  const std::vector<BadLine> expected = {
      {2, BadLineReason::kShortLine},  {3, BadLineReason::kNotANumber},
      {4, BadLineReason::kOutOfRange}, {5, BadLineReason::kOutOfRange},
      {6, BadLineReason::kOutOfRange}, {9, BadLineReason::kBadCategory},
  };
  EXPECT_EQ(report.badLines, expected);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "\rKsname.dat の 2行目を読み飛ばしました。\r（行が短すぎます）"
            "\rほかに 5 行を読み飛ばしました。");
  // The good lines around them are read.
  EXPECT_EQ(PlayerNumberByName(table_, "青木一郎"), 1);
  EXPECT_EQ(PlayerNumberByName(table_, "石田二郎"), 2);
  EXPECT_EQ(table_.pickList.size(), 2u);
  // Entry 0 is not filled by the 0 line, which was rejected.
  EXPECT_FALSE(table_.entries[0].IsUsed());
}

TEST_F(MasterPlayers, ACharacterCutBetweenTheNameColumnsLeavesSpaces) {
  // 19 bytes of kanji, then 名 straddling columns 26 and 27.
  const std::string line = "  3 A " + std::string("ab一二三四五六七八") + "c" + "名" +
                           std::string("ﾅﾏｴ") + std::string(16, ' ');
  ASSERT_EQ(line.size(), kPlayerLineBytes);
  Load(CrLf({line}));
  // Each half of the split character becomes a space. The kanji field ends in a space, and the
  // kana field starts with one, still 20 bytes long.
  EXPECT_EQ(table_.entries[3].kanji, "ab一二三四五六七八c ");
  EXPECT_EQ(table_.entries[3].kana, " ﾅﾏｴ" + std::string(16, ' '));
}

// A reload after the file is removed clears the entries and the pick list from the earlier load.
TEST_F(MasterPlayers, MissingFileGivesAnEmptyTableAndAMessage) {
  Load(CrLf({Used("  1", 'A', "青木一郎", "ｱｵｷ")}));
  std::filesystem::remove(PathOf(kPlayerFileName));
  messages_.shown.clear();
  const MasterLoadReport report =
      LoadPlayerTable(Folder(), PlayerOrder::kByName, table_, messages_);
  EXPECT_FALSE(report.fileRead);
  EXPECT_FALSE(table_.entries[1].IsUsed());
  EXPECT_TRUE(table_.pickList.empty());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋士名データが読めません。");
}

TEST_F(MasterPlayers, PlayerNameIsPaddedToThirtyBytes) {
  Load(CrLf({Used("  7", 'A', "青木 一郎", "ｱｵｷ"), Used("  8", 'A', "", "ｶﾅﾀﾞｹ")}));
  struct Case {
    int number;
    std::string expected;
  };
  // Number 0 gives (未登録). An unknown number, a used number with an empty kanji name, and numbers
  // outside the table all give [#n]. Every result is padded to 30 bytes.
  const Case cases[] = {
      {0, Pad("(未登録)", 30)}, {7, Pad("青木 一郎", 30)},    {123, Pad("[#123]", 30)},
      {8, Pad("[#8]", 30)},     {10000, Pad("[#10000]", 30)}, {-1, Pad("[#-1]", 30)},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerName(table_, c.number), c.expected) << c.number;
}

TEST_F(MasterPlayers, NumberByNameMatchesTheShortName) {
  Load(CrLf({Used("  5", 'D', "森 さくら", "ﾓﾘ"), Used("  6", 'E', "森 さくら", "ﾓﾘ"),
             Used("  9", 'E', "", "ｶﾅﾀﾞｹ")}));
  // Both 5 and 6 have the short name 森さくら, and the lower number, which is also the earlier line,
  // wins. The spaced form, a partial name and an empty name all give 0, even though player 9 has
  // an empty kanji.
  EXPECT_EQ(PlayerNumberByName(table_, "森さくら"), 5);
  EXPECT_EQ(PlayerNumberByName(table_, "森 さくら"), 0);
  EXPECT_EQ(PlayerNumberByName(table_, "森"), 0);
  EXPECT_EQ(PlayerNumberByName(table_, ""), 0);
}

TEST_F(MasterPlayers, PickListLinesAndBothOrders) {
  const std::string bytes = CrLf({
      Used(" 12", 'E', "上野太一", "ｳｴﾉ ﾀｲﾁ"),
      FreeSlot(" 13", 'E'),
      Used("  4", 'A', "高橋健", "ﾀｶﾊｼ ｹﾝ"),
      Used("  3", 'A', "石井守", "ｲｼｲ ﾏﾓﾙ"),
  });
  Load(bytes, PlayerOrder::kByRegistration);
  ASSERT_EQ(table_.pickList.size(), 3u);
  // A pick line holds: the category letter, kana padded to 30, kanji padded to 30, the four-digit
  // number, and the four-digit 1-based file line. Bytes from 61 onward are therefore number and
  // line.
  EXPECT_EQ(table_.pickList[0], "E" + Pad("ｳｴﾉ ﾀｲﾁ", 30) + Pad("上野太一", 30) + "0012" + "0001");
  EXPECT_EQ(table_.pickList[1].substr(61), "00040003");
  EXPECT_EQ(table_.pickList[2].substr(61), "00030004");
  // PlayerRow is the 1-based row in the pick list. In registration order the rows follow the used
  // lines in file order.
  EXPECT_EQ(PlayerRow(table_, 12), 1);
  EXPECT_EQ(PlayerRow(table_, 3), 3);

  Load(bytes, PlayerOrder::kByName);  // category first, then kana
  ASSERT_EQ(table_.pickList.size(), 3u);
  EXPECT_EQ(PickLineNumber(table_.pickList[0]), 3);
  EXPECT_EQ(PickLineNumber(table_.pickList[1]), 4);
  EXPECT_EQ(PickLineNumber(table_.pickList[2]), 12);
  EXPECT_EQ(PickLineFileLine(table_.pickList[2]), 1);
  EXPECT_EQ(PickLineCategory(table_.pickList[0]), 'A');
  EXPECT_EQ(PickLineKanji(table_.pickList[0]), Pad("石井守", 30));
  EXPECT_EQ(PickLineKana(table_.pickList[0]), Pad("ｲｼｲ ﾏﾓﾙ", 30));
  EXPECT_EQ(PlayerRow(table_, 12), 3);
  // The free slot 13 and number 0 have no row and give 0.
  EXPECT_EQ(PlayerRow(table_, 13), 0);
  EXPECT_EQ(PlayerRow(table_, 0), 0);
}

}  // namespace
}  // namespace sorvi
