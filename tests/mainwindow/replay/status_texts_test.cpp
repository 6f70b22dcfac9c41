// The status bar's game information and the move list's rows with minutes.
#include "mainwindow/replay/status_texts.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// DateStyle's first flag keeps the stored western date. Otherwise the era changes on its first
// day, checked on each side of two era changes. A date with month 00 stays western unless the
// second flag is set, and a year before the eras known here stays western.
TEST(StatusTextsTest, GameDatesInEraOrWesternForm) {
  struct Case {
    const char* stored;
    DateStyle style;
    const char* shown;
  };
  const Case cases[] = {
      {"1999年07月15日", {true, false}, "1999年07月15日"},
      {"1999年07月15日", {false, false}, "平成11年07月15日"},
      {"2019年04月30日", {false, false}, "平成31年04月30日"},
      {"2019年05月01日", {false, false}, "令和01年05月01日"},
      {"1989年01月07日", {false, false}, "昭和64年01月07日"},
      {"1989年02月01日", {false, false}, "平成01年02月01日"},
      {"2020年00月00日", {false, false}, "2020年00月00日"},  // no era without WarekiDisp
      {"2020年00月00日", {false, true}, "令和02年00月00日"},
      {"2019年00月00日", {false, true}, "平成31年00月00日"},  // read as 1 January
      {"1850年01月01日", {false, false}, "1850年01月01日"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameDateText(c.stored, c.style), c.shown) << c.shown;
}

// Game number "00" is left out of the text.
TEST(StatusTextsTest, GameInformationNamesTheGameNumberOnlyWhenThereIsOne) {
  ShownGame game;
  game.dateText = "1999年07月15日";
  game.tournament = "名人戦";
  game.tournamentDetail = "第1局";
  game.gameNumber = "03";
  game.openingName = "角換わり";
  EXPECT_EQ(GameInfoText(game, {false, false}), "平成11年07月15日　名人戦 第1局　第03局　角換わり");
  game.gameNumber = "00";
  EXPECT_EQ(GameInfoText(game, {true, false}), "1999年07月15日　名人戦 第1局　角換わり");
}

TEST(StatusTextsTest, MoveRowsWithMinutes) {
  struct Case {
    const char* text;
    bool timeDisp, plus;
    std::uint16_t seconds;
    const char* row;
  };
  // Minutes show only with both flags set and at least 60 seconds, truncated: 59939 s is 998
  // minutes, while 59940 s gives the padding alone. The minutes end at a fixed column, so the
  // longer text ５八金右上 is followed straight by 5.
  const Case cases[] = {
      {"001  ▲７六歩", false, true, 600, "001  ▲７六歩"},
      {"001  ▲７六歩", true, false, 600, "001  ▲７六歩  "},
      {"001  ▲７六歩", true, true, 59, "001  ▲７六歩  "},
      {"001  ▲７六歩", true, true, 60, "001  ▲７六歩    1"},
      {"001  ▲７六歩", true, true, 59939, "001  ▲７六歩  998"},
      {"001  ▲７六歩", true, true, 59940, "001  ▲７六歩  "},
      {"024* △同銀右", true, true, 300, "024* △同銀右    5"},
      {"031  ▲５八金右上", true, true, 300, "031  ▲５八金右上5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveListRowText(c.text, c.timeDisp, c.plus, c.seconds), c.row) << c.row;
  }
}

}  // namespace
}  // namespace sorvi
