// The record sheet's layout: pages and move cells, the handicap game's crossed cell, the
// final thinking time, the header data and its placement rules.
#include "printing/record_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "model/kif_data.h"

namespace sorvi {
namespace {

// Positions in these tests are written in hundredths of a sheet unit; S scales them to the
// layout's units by kSheetSub / 100, truncating the result.
constexpr int S(int hundredths) { return hundredths * kSheetSub / 100; }

std::string MoveLine(int n, const std::string& notation) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", n);
  // Every move is marked ▲ here, because the layout takes only the notation after the mark.
  return std::string(number) + "  ▲" + notation;
}

RecordPrintInput Game(int moves, bool handicap = false) {
  RecordPrintInput input;
  input.handicapGame = handicap;
  // Handicap index 1 for a handicap game and 0 for an even game; every move takes zero seconds.
  input.handicapIndex = handicap ? 1 : 0;
  for (int n = 1; n <= moves; ++n) input.moveLines.push_back(MoveLine(n, "７六歩"));
  input.moveSeconds.assign(static_cast<std::size_t>(moves), 0);
  input.closingLine = std::to_string(moves) + "手まで先手勝ち";
  input.senteName = "先手太郎";
  input.goteName = "後手花子";
  input.tournament = "名人戦";
  input.year = 2024;
  input.month = 1;
  input.day = 5;
  return input;
}

RecordPrintInput PlusGame(int moves, bool handicap = false) {
  RecordPrintInput input = Game(moves, handicap);
  input.plusDatabase = true;
  return input;
}

// Matches a text only where its anchor equals the position exactly, and returns nullptr when no
// text is anchored there.
const SheetText* TextAt(const SheetPage& page, int xHundredths, int yHundredths) {
  for (const SheetText& text : page.texts) {
    if (text.at == SheetPos{S(xHundredths), S(yHundredths)}) return &text;
  }
  return nullptr;
}

bool HasText(const SheetPage& page, const std::string& text) {
  for (const SheetText& t : page.texts) {
    if (t.text == text) return true;
  }
  return false;
}

std::string TextOrNone(const SheetPage& page, int x, int y) {
  const SheetText* text = TextAt(page, x, y);
  // The "(none)" string lets a missing text be compared like any other value.
  return text != nullptr ? text->text : "(none)";
}

// Each page has 150 move cells. 151 moves need 2 pages and 301 need 3. In a plus database, a final
// time of 60 seconds or more takes one more cell, so 150 moves with 60 seconds need 2 pages, while
// 59 seconds adds no cell. A handicap game's crossed first cell also takes a cell, so 150 handicap
// moves need 151 cells.
TEST(RecordSheetPages, CellsNeededDecideThePages) {
  struct Case {
    int moves;
    bool handicap;
    bool plus;
    int endingSeconds;
    int pages;
  } cases[] = {
      {0, false, false, 0, 1},     {1, false, false, 0, 1},       {150, false, false, 0, 1},
      {151, false, false, 0, 2},   {300, false, false, 0, 2},     {301, false, false, 0, 3},
      {150, false, true, 60, 2},   {150, false, true, 59, 1},     {149, false, true, 600, 1},
      {150, false, false, 600, 1},  // a plain database keeps no final time
      {150, false, true, kUnknownTime, 1},
      {150, true, false, 0, 2},    {149, true, false, 0, 1},      {149, true, true, 60, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves << " moves, handicap " << c.handicap
                                    << ", final " << c.endingSeconds << " s");
    RecordPrintInput input = c.plus ? PlusGame(c.moves, c.handicap) : Game(c.moves, c.handicap);
    // The final time is set in plain games too, to show that only a plus database counts it.
    input.plus.endingTime = static_cast<std::uint16_t>(c.endingSeconds);
    EXPECT_EQ(RecordSheetPageCount(input), c.pages);
    // The page count and the laid-out pages must agree in every case.
    EXPECT_EQ(LayOutRecordSheet(input, true).size(), static_cast<std::size_t>(c.pages));
  }
}

TEST(RecordSheetPages, SenteFillsTheLeftColumnOfEachPair) {
  // A cell is {column, row}. Each pair of columns holds 50 moves in 25 rows, with sente's odd
  // moves on the left. So move k has column 2 * ((k - 1) / 50) + (k - 1) % 2 and row ((k - 1) %
  // 50) / 2; for move 150 that gives column 4 + 1 = 5 and row 49 / 2 = 24.
  const std::pair<int, SheetCell> cases[] = {
      {1, {0, 0}},  {2, {1, 0}},  {3, {0, 1}},   {49, {0, 24}},
      {50, {1, 24}}, {51, {2, 0}}, {101, {4, 0}}, {150, {5, 24}},
  };
  for (const auto& [k, cell] : cases) {
    SCOPED_TRACE(k);
    EXPECT_EQ(RecordSheetCell(k), cell);
  }
}

TEST(RecordSheetMoves, HandicapGameCrossesTheFirstCellAndStartsInTheGoteCell) {
  RecordPrintInput even = Game(3);
  // The cross runs across the first sente cell, from (0, 10.00) to (8.00, 9.00).
  const SheetLine cross{{0, S(1000)}, {S(800), S(900)}, 2, 0};
  const std::vector<SheetPage> evenPages = LayOutRecordSheet(even, true);
  EXPECT_EQ(TextOrNone(evenPages[0], 60, 930), "７六歩");
  EXPECT_EQ(std::count(evenPages[0].lines.begin(), evenPages[0].lines.end(), cross), 0);

  RecordPrintInput handicap = Game(150, true);
  handicap.moveLines[0] = MoveLine(1, "３四歩");
  handicap.moveLines[149] = MoveLine(150, "５五角");
  const std::vector<SheetPage> pages = LayOutRecordSheet(handicap, true);
  ASSERT_EQ(pages.size(), 2u);
  // In a handicap game the first cell stays empty and move 1 goes into the gote cell, 12.00 to the
  // right.
  EXPECT_EQ(TextOrNone(pages[0], 60, 930), "(none)");
  EXPECT_EQ(TextOrNone(pages[0], 60 + 1200, 930), "３四歩");
  EXPECT_EQ(std::count(pages[0].lines.begin(), pages[0].lines.end(), cross), 1);
  // The last move alone on the second page, in its first cell, which is not crossed.
  EXPECT_EQ(TextOrNone(pages[1], 60, 930), "５五角");
  EXPECT_EQ(std::count(pages[1].lines.begin(), pages[1].lines.end(), cross), 0);
  EXPECT_EQ(TextAt(pages[1], 60 + 1200, 930), nullptr);
  // Both pages carry the whole header.
  EXPECT_TRUE(HasText(pages[1], "先手太郎"));
  EXPECT_TRUE(HasText(pages[1], "下"));
}

// The font shrinks with the length of the notation. Three or four characters use 12 points at x
// 0.60, five use 10 points, six use 9 points at 0.40, and seven use 8 points at 0.20.
TEST(RecordSheetMoves, LongerNotationsGetSmallerFontsFurtherLeft) {
  struct Case {
    const char* notation;
    int points;
    int x;
  } cases[] = {
      {"７六歩", 12, 60},         {"７七角成", 12, 60},     {"３三桂不成", 10, 60},
      {"同　成銀左上", 9, 40},    {"１二成銀左上行", 8, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    RecordPrintInput input = Game(1);
    input.moveLines[0] = MoveLine(1, c.notation);
    const SheetPage page = LayOutRecordSheet(input, true).front();
    const SheetText* text = TextAt(page, c.x, 930);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.notation);
    EXPECT_EQ(text->points, c.points);
  }
}

TEST(RecordSheetMoves, TimesShowMinutesAndTheSideRunningTotal) {
  RecordPrintInput input = PlusGame(5);
  // Minutes are taken per move and rounded down, and the running total adds those minutes rather
  // than the seconds. Sente's total after move 5 is therefore 2 + 0 + 1 = 3, not 245 / 60.
  input.moveSeconds = {125, 3000, 59, 0, 61};  // sente: 2, 0, 1 min; gote 50
  const SheetPage page = LayOutRecordSheet(input, true).front();
  // A move's minutes sit 0.24 above its row's text line at x 8.20, and its side's running total
  // sits 0.22 below it at x 9.90; rows are 1.00 apart.
  EXPECT_EQ(TextOrNone(page, 820, 906), "  2");  // move 1
  EXPECT_EQ(TextOrNone(page, 990, 952), "  2");
  EXPECT_EQ(TextOrNone(page, 820 + 1200, 906), " 50");  // move 2, gote
  EXPECT_EQ(TextOrNone(page, 990 + 1200, 952), " 50");
  EXPECT_EQ(TextAt(page, 820, 1006), nullptr);  // move 3: under a minute
  EXPECT_EQ(TextOrNone(page, 820, 1106), "  1");  // move 5
  EXPECT_EQ(TextOrNone(page, 990, 1152), "  3");

  // With stored running totals only the total column is filled, taken from each move's own value:
  // 61 seconds at move 5 shows "  1".
  input.plus.timeMode = 1;  // running totals stored: one number per move
  const SheetPage single = LayOutRecordSheet(input, true).front();
  EXPECT_EQ(TextAt(single, 820, 906), nullptr);
  EXPECT_EQ(TextOrNone(single, 990, 952), "  2");
  EXPECT_EQ(TextOrNone(single, 990, 1152), "  1");

  RecordPrintInput unknown = PlusGame(1);
  unknown.moveSeconds = {kUnknownTime};
  // An unknown time prints nothing, and neither does any time in a plain database.
  EXPECT_EQ(TextAt(LayOutRecordSheet(unknown, true).front(), 820, 906), nullptr);

  RecordPrintInput plain = Game(1);
  plain.moveSeconds = {600};
  EXPECT_EQ(TextAt(LayOutRecordSheet(plain, true).front(), 820, 906), nullptr);
}

// After 150 moves the final 200 seconds take cell 151, the first cell on page 2. A bar replaces
// the notation there, and the total reads 5: move 149's 2 minutes plus these 3.
TEST(RecordSheetMoves, FinalThinkingTimeTakesTheNextCellWithABar) {
  RecordPrintInput input = PlusGame(150);
  input.moveSeconds[148] = 120;  // sente's last move
  input.plus.endingTime = 200;   // sente is to move after 150 moves
  const std::vector<SheetPage> pages = LayOutRecordSheet(input, true);
  ASSERT_EQ(pages.size(), 2u);
  const SheetLine bar{{S(130), S(950)}, {S(600), S(950)}, 5, 0};
  EXPECT_EQ(std::count(pages[1].lines.begin(), pages[1].lines.end(), bar), 1);
  EXPECT_EQ(std::count(pages[0].lines.begin(), pages[0].lines.end(), bar), 0);
  EXPECT_EQ(TextOrNone(pages[1], 820, 906), "  3");
  EXPECT_EQ(TextOrNone(pages[1], 990, 952), "  5");  // sente's 2 minutes and these 3
  EXPECT_EQ(TextAt(pages[1], 60, 930), nullptr);
  // The consumed totals count it too, on the first page only.
  EXPECT_EQ(TextOrNone(pages[0], 1570, 627), " 5");
  EXPECT_EQ(TextAt(pages[1], 1570, 627), nullptr);

  RecordPrintInput shortGame = PlusGame(3);
  shortGame.plus.endingTime = 59;
  const SheetPage page = LayOutRecordSheet(shortGame, true).front();
  // A final time under a minute adds no bar, which is the only line drawn with pen 5.
  for (const SheetLine& line : page.lines) EXPECT_NE(line.pen, 5);
}

TEST(RecordSheetHeader, ConsumedTotalsInHoursAndMinutesPerSide) {
  RecordPrintInput input = PlusGame(4);
  // Sente's rounded minutes sum to 60 + 30 = 90, printed as 1 hour 30; gote's 10 + 0 is printed as
  // 0 hours 10.
  input.moveSeconds = {3600, 600, 1800, 59};  // sente 90 min, gote 10 min
  const SheetPage page = LayOutRecordSheet(input, true).front();
  EXPECT_EQ(TextOrNone(page, 1040, 627), " 1");
  EXPECT_EQ(TextOrNone(page, 1570, 627), "30");
  EXPECT_EQ(TextOrNone(page, 1040, 727), " 0");
  EXPECT_EQ(TextOrNone(page, 1570, 727), "10");

  RecordPrintInput none = PlusGame(4);
  // All-zero times, like stored running totals, print no consumed totals.
  EXPECT_EQ(TextAt(LayOutRecordSheet(none, true).front(), 1570, 627), nullptr);
  input.plus.timeMode = 1;
  EXPECT_EQ(TextAt(LayOutRecordSheet(input, true).front(), 1570, 627), nullptr);
}

TEST(RecordSheetHeader, TimeAllowanceInHoursOrMinutes) {
  struct Case {
    int minutes;
    const char* hours;    // at (13.0, 5.25)
    const char* others;   // at (13.5, 5.25)
    bool hoursLabel;      // "時間" at (15.5, 5.3)
    bool minuteLabel;     // "分" at (17.0, 5.3)
  } cases[] = {
      {90, "(none)", "90", false, true},
      {120, "2", "(none)", true, false},
      {360, "6", "(none)", true, false},
      {0, "(none)", "(none)", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    RecordPrintInput input = PlusGame(1);
    input.plus.senteTimeLimit = static_cast<std::uint16_t>(c.minutes);
    const SheetPage page = LayOutRecordSheet(input, true).front();
    EXPECT_EQ(TextOrNone(page, 1300, 525), c.hours);
    EXPECT_EQ(TextOrNone(page, 1350, 525), c.others);
    EXPECT_EQ(TextOrNone(page, 1550, 530) == "時間", c.hoursLabel);
    EXPECT_EQ(TextOrNone(page, 1700, 530) == "分", c.minuteLabel);
  }
}

TEST(RecordSheetHeader, RankTextsArePlacedBySize) {
  struct Case {
    const char* first;
    const char* second;
    // In a case, both sides get the same ranks; sente's texts are checked at y and gote's 2.00
    // lower.
    std::vector<std::tuple<int, int, int, std::string>> texts;  // x, y, points, text
  } cases[] = {
      {"四段", "", {{420, 130, 10, "四段"}}},
      {"五段位", "", {{340, 130, 10, "五段位"}}},
      {"名人位", "x", {{340, 130, 8, "名人位x"}}},
      {"竜王名人", "王位", {{340, 110, 8, "竜王名人"}, {340, 150, 8, "王位"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    RecordPrintInput input = PlusGame(1);
    std::copy_n(c.first, std::strlen(c.first), input.plus.senteRank1.begin());
    std::copy_n(c.second, std::strlen(c.second), input.plus.senteRank2.begin());
    std::copy_n(c.first, std::strlen(c.first), input.plus.goteRank1.begin());
    std::copy_n(c.second, std::strlen(c.second), input.plus.goteRank2.begin());
    const SheetPage page = LayOutRecordSheet(input, true).front();
    for (const auto& [x, y, points, text] : c.texts) {
      for (int shift : {0, 200}) {
        const SheetText* found = TextAt(page, x, y + shift);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text, text);
        EXPECT_EQ(found->points, points);
      }
    }
    EXPECT_EQ(TextAt(page, 620, 130), nullptr);  // no "段" beside a rank
  }
  const SheetPage plain = LayOutRecordSheet(Game(1), true).front();
  // Only a plain record keeps the printed "段" label for both sides.
  EXPECT_EQ(TextOrNone(plain, 620, 130), "段");
  EXPECT_EQ(TextOrNone(plain, 620, 330), "段");
}

TEST(RecordSheetHeader, WinnerIsSetOffFromItsVerb) {
  // The word before "勝ち" is the winner, set off by a space from "勝". A draw keeps its whole word,
  // and a line with no result gives an empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"150手まで先手勝ち", "先手 勝"}, {"88手以下後手勝ち", "後手 勝"},
      {"90手まで上手勝ち", "上手 勝"},  {"60手まで千日手", "千日手"},
      {"12手まで", ""},                  {"", ""},
  };
  for (const auto& [line, winner] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(SheetWinnerText(line), winner);
  }
}

TEST(RecordSheetHeader, RemarksKeepTheirCharactersWhole) {
  const std::string twenty(20, 'a');
  // The first remarks line holds 20 bytes and the rest goes to the second line.
  SheetRemarks r = SplitSheetRemarks(twenty + "bcd");
  EXPECT_EQ(r.first, twenty);
  EXPECT_EQ(r.second, "bcd");
  EXPECT_EQ(r.x, S(2500));

  const std::string nineteen(19, 'a');
  // The double-byte character that crosses the 20-byte boundary stays whole on the first line, and
  // that longer line starts 1.00 further left.
  r = SplitSheetRemarks(nineteen + "備考欄");
  EXPECT_EQ(r.first, nineteen + "備");
  EXPECT_EQ(r.second, "考欄");
  EXPECT_EQ(r.x, S(2400));

  r = SplitSheetRemarks("短い");
  EXPECT_EQ(r.first, "短い");
  EXPECT_EQ(r.second, "");
}

TEST(RecordSheetHeader, DatesInEraFormWithSpacesForLeadingZeros) {
  struct Case {
    int y, m, d, hour, minute;
    bool wareki;
    const char* era;
    const char* month;
    const char* day;
    const char* hourText;
  } cases[] = {
      {1989, 3, 10, 10, 5, false, "平 1", " 3", "10", "10"},
      {2024, 12, 1, 0, 0, false, "令 6", "12", " 1", " 0"},
      {2019, 4, 30, 9, 0, false, "平31", " 4", "30", " 9"},
      {1989, 0, 0, 0, 0, false, "1989", " 0", " 0", ""},  // no era without WarekiDisp
      {1989, 0, 0, 0, 0, true, "昭64", " 0", " 0", ""},
      {1800, 5, 5, 0, 0, false, "1800", " 5", " 5", " 0"},  // before any era
      {0, 0, 0, 0, 0, false, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    const SheetDate date = MakeSheetDate(c.y, c.m, c.d, c.hour, c.minute, c.wareki);
    EXPECT_EQ(date.era, c.era);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.hour, c.hourText);
  }

  RecordPrintInput input = PlusGame(1);
  input.plus.startYear = 2001;
  input.plus.startMonthDayHourMinute = {2, 3, 10, 0};
  const SheetPage page = LayOutRecordSheet(input, true).front();
  // The start date comes from the detailed record: 2001 is 平13, with hour 10 at x 64.70 on the
  // same row.
  EXPECT_EQ(TextOrNone(page, 5220, 31), "平13");     // start: the detailed record's date
  EXPECT_EQ(TextOrNone(page, 6470, 31), "10");
  // With no stored end year, the end row falls back to the game's own 2024 date.
  EXPECT_EQ(TextOrNone(page, 5220, 131), "令 6");    // end: none stored, the game's date
}

TEST(RecordSheetHeader, GameDataAndTheEmptySheet) {
  RecordPrintInput input = PlusGame(88);
  input.gameNumber = "03";
  input.openingName = "指定なし";
  const std::string detail = "第50期名人戦";
  std::copy(detail.begin(), detail.end(), input.plus.tournamentDetail.begin());
  const SheetPage page = LayOutRecordSheet(input, true).front();
  EXPECT_EQ(TextOrNone(page, 1200, 90), "先手太郎");
  EXPECT_EQ(TextOrNone(page, 3100, 50), detail);
  // The game number "03" loses its leading zero in "第3局".
  EXPECT_EQ(TextOrNone(page, 3100, 180), "第3局");
  EXPECT_EQ(TextOrNone(page, 5600, 425), "88");
  EXPECT_EQ(TextOrNone(page, 6200, 426), "先手 勝");
  // The opening "指定なし" is left off the sheet.
  EXPECT_EQ(TextAt(page, 5550, 576), nullptr);
  EXPECT_EQ(TextAt(page, 6900, 430), nullptr);

  input.openingName = "矢倉";
  input.plusDatabase = false;
  const SheetPage plain = LayOutRecordSheet(input, true).front();
  // A plain database prints the tournament name where a plus one prints the tournament detail.
  EXPECT_EQ(TextOrNone(plain, 3100, 50), "名人戦");
  EXPECT_EQ(TextOrNone(plain, 5550, 576), "矢倉");

  // The blank sheet keeps every ruled line but no game text, and shows the lone "勝" label that a
  // filled sheet leaves out.
  const std::vector<SheetPage> empty = LayOutRecordSheet(input, false);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(TextOrNone(empty[0], 6900, 430), "勝");
  EXPECT_FALSE(HasText(empty[0], "先手太郎"));
  EXPECT_EQ(TextAt(empty[0], 60, 930), nullptr);
  EXPECT_EQ(empty[0].lines.size(), page.lines.size());
  EXPECT_EQ(empty[0].marks.size(), 14u);
}

}  // namespace
}  // namespace sorvi
