// The plain-text record forms: header lines, form 1's rows of four moves with page
// breaks and comments, form 2's grid of move pairs and where its closing line goes.
#include "printing/simple_record_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace sorvi {
namespace {

using Lines = std::vector<std::string>;

std::string MoveLine(int n, const std::string& notation) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", n);
  // Odd moves get ▲ and even moves get △, so the forms see both sides' marks.
  return std::string(number) + (n % 2 == 1 ? "  ▲" : "  △") + notation;
}

RecordPrintInput Game(int moves, bool handicap = false) {
  RecordPrintInput input;
  input.handicapGame = handicap;
  for (int n = 1; n <= moves; ++n) input.moveLines.push_back(MoveLine(n, n % 2 ? "７六歩" : "３四歩"));
  input.closingLine = std::to_string(moves) + "手まで先手勝ち";
  input.senteName = "先手太郎";
  input.goteName = "後手花子";
  // The trailing full-width space is trimmed in the header.
  input.tournament = "名人戦　";
  input.openingName = "矢倉";
  input.year = 1989;
  input.month = 3;
  input.day = 10;
  input.dateText = "1989年03月10日";
  return input;
}

Lines Header(const RecordPrintInput& input) { return SimpleFormHeaderLines(input); }

TEST(SimpleFormHeader, NamesDateAndOpening) {
  RecordPrintInput input = Game(1);
  // The header is always six lines, the last one blank, which is why each form's body starts at
  // index 6.
  EXPECT_EQ(Header(input), (Lines{" 棋戦名：名人戦", " 先　手：先手太郎", " 後　手：後手花子",
                                  " 対局日：1989年03月10日", " 戦　型：矢倉", ""}));
  input.gameNumber = "07";
  input.handicapGame = true;
  input.westernDates = false;
  const Lines lines = Header(input);
  // The game number "07" becomes " 第7局", a handicap game renames the sides 下手 and 上手, and era
  // dates replace the stored text.
  EXPECT_EQ(lines[0], " 棋戦名：名人戦 第7局");
  EXPECT_EQ(lines[1], " 下　手：先手太郎");
  EXPECT_EQ(lines[2], " 上　手：後手花子");
  EXPECT_EQ(lines[3], " 対局日：平成01年03月10日");
}

TEST(SimpleFormHeader, EraDateFallsBackToTheStoredText) {
  struct Case {
    int y, m, d;
    const char* stored;
    bool wareki;
    const char* shown;
  } cases[] = {
      {2019, 5, 1, "2019年05月01日", false, " 対局日：令和01年05月01日"},
      {1989, 0, 0, "1989年00月00日", false, " 対局日：1989年00月00日"},
      {1989, 0, 0, "1989年00月00日", true, " 対局日：昭和64年00月00日"},
      {0, 0, 0, "", false, " 対局日："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    RecordPrintInput input = Game(1);
    input.westernDates = false;
    input.year = c.y;
    input.month = c.m;
    input.day = c.d;
    input.dateText = c.stored;
    input.warekiDisp = c.wareki;
    EXPECT_EQ(Header(input)[3], c.shown);
  }
}

TEST(SimpleForm1, FourMovesToALineThenTheClosingLine) {
  const RecordPrintInput input = Game(5);
  const Lines lines = SimpleForm1Lines(input);
  const Lines body(lines.begin() + 6, lines.end());
  // Each move is its number, right-aligned to three places with a colon, then the mark and the
  // notation padded to 14 bytes, four to a line. A blank line, the closing line and another blank
  // line follow.
  const std::string sente = "▲７六歩      ";  // padded to 14 bytes
  const std::string gote = "△３四歩      ";
  EXPECT_EQ(body, (Lines{"  1:" + sente + "  2:" + gote + "  3:" + sente + "  4:" + gote,
                         "  5:" + sente, "", "5手まで先手勝ち", ""}));
}

TEST(SimpleForm1, NewPageBeforeMove201) {
  const Lines lines = SimpleForm1Lines(Game(205));
  const auto feed = std::find(lines.begin(), lines.end(), kFormFeed);
  ASSERT_NE(feed, lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kFormFeed), 1);
  // Moves 197 to 200 end the first page, seven blank lines follow the feed, and the next line
  // starts at move 201.
  EXPECT_EQ(feed[-1].substr(0, 4), "197:");
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(feed[i], "");
  EXPECT_EQ(feed[8].substr(0, 4), "201:");
  const Lines onePage = SimpleForm1Lines(Game(200));
  EXPECT_EQ(std::count(onePage.begin(), onePage.end(), kFormFeed), 0);
}

TEST(SimpleForm1, CommentsOfAPlusDatabaseFollowInOrder) {
  RecordPrintInput input = Game(2);
  input.comments = {"序盤の解説", "", "一行目\r\n二行目", "終わり"};
  const Lines plain = SimpleForm1Lines(input);
  input.plusDatabase = true;
  const Lines plus = SimpleForm1Lines(input);
  ASSERT_EQ(plus.size(), plain.size() + 4);
  // Only a plus database adds comments. The first comment is labelled 開始, an empty comment is
  // skipped, and a comment on move 2 is split at CR LF with its second line indented five spaces.
  // The comment after the last move is labelled 終局.
  EXPECT_EQ(Lines(plus.end() - 4, plus.end()),
            (Lines{"開始:序盤の解説", "   2:一行目", "     二行目", "終局:終わり"}));
}

TEST(SimpleForm2, MovePairsInColumnsWithTheClosingLineBelow) {
  const std::string sente = "７六歩　　　　";
  const std::string gote = "３四歩　　　　";
  Lines lines = SimpleForm2Lines(Game(3));
  // Form 2 drops the marks and pads each notation to seven full-width characters, with a sente and
  // gote pair on each line.
  EXPECT_EQ(Lines(lines.begin() + 6, lines.end()),
            (Lines{" " + sente + gote, " " + sente, " 3手まで先手勝ち"}));

  // Move 71 opens the second column pair; the closing line follows it there.
  lines = SimpleForm2Lines(Game(71));
  const Lines grid(lines.begin() + 6, lines.end());
  EXPECT_EQ(grid[0], " " + sente + gote + "　" + sente);
  EXPECT_EQ(grid[1], " " + sente + gote + "  71手まで先手勝ち");
  EXPECT_EQ(grid[5], "");  // after every fifth line
  EXPECT_EQ(grid[6], " " + sente + gote);
}

TEST(SimpleForm2, HandicapGameStartsWithThePlaceholder) {
  const Lines lines = SimpleForm2Lines(Game(2, true));
  // The placeholder takes sente's place, so move 1 fills the gote half and move 2 starts the next
  // line.
  EXPECT_EQ(lines[6], std::string(kMissingFirstMove) + "７六歩　　　　");
  EXPECT_EQ(lines[7], " ３四歩　　　　");
  EXPECT_EQ(lines[8], " 2手まで先手勝ち");
}

TEST(SimpleForm2, GamesOver210MovesBreakThePageAfterLine35) {
  const Lines lines = SimpleForm2Lines(Game(212));
  const auto feed = std::find(lines.begin(), lines.end(), kFormFeed);
  ASSERT_NE(feed, lines.end());
  // 35 grid lines and 6 blank lines after every fifth but the last before the break.
  EXPECT_EQ(feed - lines.begin(), 6 + 35 + 6);
  EXPECT_EQ(feed[1], "");
  EXPECT_EQ(feed[2], " ７六歩　　　　３四歩　　　　");
  EXPECT_EQ(feed[3], " 212手まで先手勝ち");

  const Lines short210 = SimpleForm2Lines(Game(210));
  EXPECT_EQ(std::count(short210.begin(), short210.end(), kFormFeed), 0);
}

}  // namespace
}  // namespace sorvi
