/*
 * Tests the text of one list row column by column: the date in era or western style, the result in
 * words or marks, a whole row built with master-table names, and byte-width cutting of Shift-JIS
 * names. It also covers names and ratings from a plus record and the info column after a position
 * search. Entry builds a game between players 1 and 2 with result 1 on a given date. Each test
 * passes RowFacts, ListColumnModes and a player column width in bytes to ListRowText.
 */
#include "listsearch/list_row.h"

#include <gtest/gtest.h>

#include <string>

#include "list_test_support.h"

namespace sorvi {
namespace {

using testing::SmallMasters;

GameListEntry Entry(int year, int month, int day) {
  GameListEntry e;
  e.recordNumber = 1;
  e.sentePlayer = 1;
  e.gotePlayer = 2;
  e.year = static_cast<std::uint16_t>(year);
  e.month = static_cast<std::uint8_t>(month);
  e.day = static_cast<std::uint8_t>(day);
  e.result = 1;
  return e;
}

struct DateCase {
  int year, month, day;
  bool western, wareki;
  std::string expected;
};

TEST(ListRowTest, DateColumnInBothStyles) {
  const DateCase cases[] = {
      {1989, 3, 10, false, false, "平成01/03/10"},  // the first era year of 1989
      {1989, 1, 5, false, false, "昭和64/01/05"},
      {2019, 5, 1, false, false, "令和01/05/01"},
      {1989, 3, 10, true, false, "  1989/03/10"},
      {2000, 0, 15, false, false, "  2000/00/15"},  // unknown month stays western
      {2000, 0, 15, true, true, "  2000/00/15"},
      {2000, 0, 15, false, true, "平成12/00/15"},  // WarekiDisp keeps the real digits
      {2019, 5, 0, false, true, "令和01/05/00"},
      {1850, 1, 1, false, false, "  1850/01/01"},  // before the first era
      {2000, 13, 1, false, true, "  2000/13/01"},  // not a date
  };
  // With both flags false, a known date shows the era year and a date with month 00 stays western.
  // The western flag always gives the four-digit year, padded to 12 bytes. The wareki flag still
  // gives the era year when the month or day is 00, keeping the 00 digits. Dates before the first
  // era, and months that are not real (13), always show in western style.
  for (const DateCase& c : cases) {
    EXPECT_EQ(DateColumn(Entry(c.year, c.month, c.day), c.western, c.wareki), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(ListRowTest, ResultColumnWordsAndMarks) {
  struct Case {
    int result, handicap;
    bool words;
    std::string expected;
  };
  const Case cases[] = {
      {0, 0, true, "勝敗未登録"},   {5, 0, true, "先手勝ち  "}, {1, 3, true, "下手勝ち  "},
      {6, 3, true, "上手勝ち  "},   {7, 0, true, "千日手    "}, {9, 0, true, "不明      "},
      {0, 0, false, "未登録    "},  {2, 0, false, "△勝ち    "}, {8, 0, false, "持将棋    "},
      {12, 0, false, "不　明    "},
  };
  for (const Case& c : cases) {
    GameListEntry e = Entry(2000, 1, 1);
    e.result = static_cast<std::uint8_t>(c.result);
    e.handicap = static_cast<std::uint8_t>(c.handicap);
    EXPECT_EQ(ResultColumn(e, c.words), c.expected) << c.result;
  }
}

TEST(ListRowTest, WholeRowOfAPlainDatabase) {
  const MasterTables masters = SmallMasters();
  GameListEntry e = Entry(2000, 1, 2);
  e.tournament = 1;
  e.subTournament = 1;
  e.gameInMatch = 3;
  e.opening = 1;
  RowFacts facts;
  facts.moveCount = 42;
  const std::string row =
      ListRowText(e, facts, masters, DatabaseKind::kPlain, {}, kScreenPlayerWidth);
  // The layout is a leading space, then two 12-byte player columns and a 12-byte tournament
  // column. After a space comes the game number in 2 characters and then the 12-character date.
  // Next are the 10-byte result and the move count in 3 characters. A full-width space and the
  // 12-byte opening follow, and the info column ends the row, where handicap 0 shows 平手.
  EXPECT_EQ(row, std::string(" ") + "青木一郎    " + "森さくら    " + "青葉杯      " + " " + " 3" +
                     " " + "  2000/01/02" + " " + "先手勝ち  " + " 42" + "　" + "矢倉        " +
                     " " + "平手");
  // The title's info section starts where the info column does.
  const std::string title = ListTitleLine("手合い");
  EXPECT_EQ(title.find("手合い"), row.find("平手"));
  EXPECT_EQ(title.substr(title.size() - 7), " 手合い");
}

TEST(ListRowTest, ColumnsCutBeforeASplitCharacter) {
  const MasterTables masters = SmallMasters();
  GameListEntry e = Entry(2000, 1, 1);
  e.sentePlayer = 3;  // "a一二三四五六": byte 12 is the first half of "六"
  e.gotePlayer = 0;
  e.tournament = 1;
  e.subTournament = 1;
  ListColumnModes modes;
  modes.tournamentDetail = true;
  const std::string row = ListRowText(e, {}, masters, DatabaseKind::kPlain, modes, 12);
  // At width 12 the 13-byte name cannot fit, and byte 12 would split 六. The column therefore stops
  // after 11 bytes and pads with one space. Gote code 0 shows (未登録), and tournamentDetail replaces
  // the tournament name with the detail name 本戦.
  EXPECT_EQ(row.substr(1, 12), "a一二三四五 ");
  EXPECT_EQ(row.substr(13, 12), "(未登録)    ");
  EXPECT_EQ(row.substr(25, 12), "本戦        ");
  // W = 14 has room for the whole name.
  EXPECT_EQ(ListRowText(e, {}, masters, DatabaseKind::kPlain, modes, 14).substr(1, 14),
            "a一二三四五六 ");
  e.tournament = 0;  // no tournament: blank whatever the detail code
  EXPECT_EQ(ListRowText(e, {}, masters, DatabaseKind::kPlain, modes, 12).substr(25, 12),
            std::string(12, ' '));
}

TEST(ListRowTest, PlusDatabaseNamesAndRatings) {
  const MasterTables masters = SmallMasters();
  GameListEntry e = Entry(2000, 1, 1);
  e.sentePlayer = 0;
  e.gotePlayer = 0;
  RowFacts facts;
  const std::string stored = "山田太郎";
  std::copy(stored.begin(), stored.end(), facts.plus.senteName.begin());
  facts.plus.senteRating = 1850;
  facts.plus.goteRating = 77;
  ListColumnModes modes;
  modes.info = InfoMode::kRating;
  // Player codes of 0 in a plus database take the name stored in the plus record. The gote side
  // has no stored name, so it still shows (未登録). In rating mode the info column ends with the two
  // ratings, each right-aligned in 4 characters after a space.
  const std::string row = ListRowText(e, facts, masters, DatabaseKind::kPlus, modes, 12);
  EXPECT_EQ(row.substr(1, 24), "山田太郎    (未登録)    ");
  EXPECT_TRUE(row.ends_with(" 1850   77")) << row;
  EXPECT_EQ(InfoTitle(e, InfoMode::kRating), "ﾚｰﾃｨﾝｸﾞ");
}

TEST(ListRowTest, InfoColumnOfAPositionSearchHit) {
  GameListEntry e = Entry(2000, 1, 1);
  e.handicap = 1;
  RowFacts facts;
  facts.foundMove = "▲７六歩";
  // While matchedPly keeps its default, the combined mode shows the handicap. Once the entry is a
  // search hit at ply 0, it shows facts.foundMove and the title changes to 指し手. kHandicap ignores
  // the hit.
  EXPECT_EQ(InfoColumn(e, facts, InfoMode::kHandicapOrMove), "香落ち");
  EXPECT_EQ(InfoTitle(e, InfoMode::kHandicapOrMove), "手合い");
  e.matchedPly = 0;
  EXPECT_EQ(InfoColumn(e, facts, InfoMode::kHandicapOrMove), "▲７六歩");
  EXPECT_EQ(InfoTitle(e, InfoMode::kHandicapOrMove), "指し手");
  EXPECT_EQ(InfoColumn(e, facts, InfoMode::kHandicap), "香落ち");
}

TEST(ListRowTest, WideTitleHasRoomForTheLongerNames) {
  const std::string wide = WideListTitleLine("手合い");
  EXPECT_TRUE(wide.starts_with(" 先手　　　　　後手　　　　　棋戦名")) << wide;
  // The wide title adds 2 bytes to each of the two player columns, taking them from 12 to 14
  // bytes.
  EXPECT_EQ(wide.size(), ListTitleLine("手合い").size() + 4);
}

}  // namespace
}  // namespace sorvi
