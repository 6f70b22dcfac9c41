/*
 * Tests the KIF reader. ReadKifMoveLine turns single move lines into five-character move codes or
 * end markers. ConvertKif turns whole files into a ConvertedGame with header fields, coded lines,
 * comments keyed by entry, and move times. Files come from the interchange fixtures through
 * LoadTextLines, and kNow is used as the start date when a file gives none.
 */
#include "interchange/kif_reader.h"

#include <gtest/gtest.h>

#include "interchange/format_detect.h"
#include "interchange/game_builder.h"
#include "interchange/text_file.h"

namespace sorvi {
namespace {

constexpr char kNow[] = "2024-05-06 07:08:09";

// A fixture that fails to load records a test failure and yields no lines.
std::vector<std::string> Fixture(const std::string& name) {
  const std::optional<TextLines> text =
      LoadTextLines(std::string(SORVI_TEST_DATA_DIR) + "/interchange/" + name);
  EXPECT_TRUE(text.has_value()) << name;
  return text ? text->lines : std::vector<std::string>{};
}

// A code is origin, destination and a promotion flag. 同 takes its destination from the last two
// digits of the previous code ("3334 " gives 34). Drops use a piece number as origin (歩 01, 角 06).
// A move that cannot be coded gives "0000 ", an ending word gives "end:" plus a result character,
// and a line that is not a move gives an empty string.
TEST(ReadKifMoveLine, TurnsMoveTextIntoCodes) {
  const struct {
    const char* line;
    const char* previous;
    const char* code;
  } kCases[] = {
      {"   1 ７六歩(77)   ( 0:16/00:00:16)", "", "7776 "},
      {"  12 ２二角成(88)", "", "8822+"},
      {"  12 ２二角不成(88)", "", "8822 "},
      {"  12 ５五成銀(44)", "", "4455 "},
      {"  12 ５五角打", "", "0655 "},
      {"  12 ５五歩打", "", "0155 "},
      {"  12 同　歩(76)", "3334 ", "7634 "},
      {"  12 同歩(76)", "3334 ", "7634 "},
      {"  12 同　角成(88)", "3322 ", "8822+"},
      {"  12 ５五玉打", "", "0855 "},  // not a piece in hand: fails when played
      {"  12 ５五龍打", "", "0000 "},
      {"  12 ５五角", "", "0000 "},
      {"  12 投了", "", "end:0"},
      {"  12 反則負け", "", "end:9"},
      {"  12 千日手", "", "end:1"},
      {"  12 持将棋", "", "end:2"},
      {"  12 詰み", "", "end:3"},
      {"  12 中断", "", "end: "},
      {"  12 切れ負け", "", "end:0"},
      {"  12 反則勝ち", "", "end:W"},
      {"  12 入玉勝ち", "", "end:W"},
      {"  12 不戦敗", "", "end:0"},
      {"  12 封じ手", "", "end: "},
      {"  12 勝負なし", "", "end:?"},  // a word no table knows: the main line ends
      {"まで12手で先手の勝ち", "", ""},
      {"*コメント", "", ""},
      {"0 ７六歩(77)", "", ""},
      {"", "", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadKifMoveLine(c.line, c.previous), c.code) << c.line;
}

// The fixture ends its lines with CRLF; it must still be detected as KIF and have each field read,
// with the leading quote of the gote name kept.
TEST(ConvertKif, ReadsHeaderMovesTimesCommentsAndResult) {
  const std::vector<std::string> lines = Fixture("kif_full_crlf.kif");
  ASSERT_EQ(DetectTextFormat(lines), TextRecordFormat::kKif);
  const ConvertedGame g = ConvertKif(lines, kNow);
  const ReaderHeader& h = g.header;
  EXPECT_EQ(h.sente, "先手太郎");
  EXPECT_EQ(h.gote, "\"後手花子");
  EXPECT_EQ(h.goteRating, 1850);
  EXPECT_EQ(h.start, "1999-07-15 19:07:00");
  EXPECT_EQ(h.end, "1999-07-15 21:30:00");
  EXPECT_EQ(h.tournament, "名人戦");
  EXPECT_EQ(h.subTournament, "第1局");
  EXPECT_EQ(h.venue, "東京・将棋会館");
  EXPECT_EQ(h.recordKeeper, "記録一郎");
  EXPECT_EQ(h.remarks, "テスト対局");
  EXPECT_EQ(h.opening, "角換わり");
  EXPECT_EQ(h.limitHours, "5");
  EXPECT_EQ(h.breaks[0], "12");
  EXPECT_EQ(h.breaks[7], "40");
  EXPECT_EQ(h.result, '0');

  const std::vector<std::string> expected = {
      "##",
      "#:Title",
      "S:先手太郎",
      "G:\"後手花子",
      "N:1999-07-15 19:07:00",
      "U:1999-07-15 21:30:00",
      "C:0",
      "K:7776 3334 8822+3122 0645 7162 4563 ",
      "##",
  };
  EXPECT_EQ(g.lines, expected);
  // Entry 0 is the start position, 8 the line of 投了 (the end of the game).
  const std::map<int, std::string> comments = {
      {0, "対局前のコメント二行目"}, {2, "角道を開けた"}, {8, "終局後の感想"}};
  EXPECT_EQ(g.comments, comments);
  // Times are in seconds, so 1:05 reads as 65; entry 8 holds the time of the 投了 line.
  EXPECT_EQ(g.times.at(1), 16);
  EXPECT_EQ(g.times.at(2), 65);
  EXPECT_EQ(g.times.at(8), 30);
}

// A file with no move header is read from its first line. Without dates it takes kNow and
// kEndDateUnset, and without a result word it writes no C: line.
TEST(ConvertKif, WithoutMoveHeaderReadsFromFirstLineAndGoesOnAfterInterruption) {
  const ConvertedGame g = ConvertKif(Fixture("kif_no_header_lf.kif"), kNow);
  EXPECT_EQ(g.header.start, kNow);
  EXPECT_EQ(g.header.end, kEndDateUnset);
  EXPECT_EQ(g.header.result, kNoResult);
  const std::vector<std::string> expected = {"##",
                                             "#:Title",
                                             "S:",
                                             "G:",
                                             std::string("N:") + kNow,
                                             "U:0000-00-00 00:00:00",
                                             "K:7776 3334 2726 ",
                                             "##"};
  EXPECT_EQ(g.lines, expected);
}

// At ten codes per line, 23 moves fill three lines: "K:" plus 50 characters, a full continuation
// line indented two spaces, and 3 codes taking 15 characters. These lie between the six header
// lines and the closing ##.
TEST(ConvertKif, PacksTenMoveLinesToALine) {
  std::vector<std::string> lines = {"手数----指手"};
  const char* moves[] = {"７六歩(77)", "３四歩(33)", "２六歩(27)", "８四歩(83)"};
  for (int i = 0; i < 23; ++i) {
    lines.push_back(std::to_string(i + 1) + " " + moves[i % 4]);
  }
  const ConvertedGame g = ConvertKif(lines, kNow);
  ASSERT_EQ(g.lines.size(), 6u + 3u + 1u);
  EXPECT_TRUE(g.lines[6].starts_with("K:"));
  EXPECT_EQ(g.lines[6].size(), 2u + 50u);
  EXPECT_TRUE(g.lines[7].starts_with("  "));
  EXPECT_EQ(g.lines[8].size(), 2u + 15u);
  EXPECT_EQ(CollectMoveCodes(g.lines)->size(), 23u);
}

// Each ending word sets the result. Only 反則負け also leaves a comment, at entry 2, the entry of the
// ending line.
TEST(ConvertKif, ReadsEachResultWord) {
  const struct {
    const char* word;
    char result;
  } kCases[] = {{"投了", '0'},   {"詰み", '3'}, {"反則負け", '9'}, {"千日手", '1'},
                {"持将棋", '2'}, {"中断", ' '}, {"切れ負け", '0'}};
  for (const auto& c : kCases) {
    const ConvertedGame g =
        ConvertKif({"手数----指手", "1 ７六歩(77)", std::string("2 ") + c.word}, kNow);
    EXPECT_EQ(g.header.result, c.result) << c.word;
    EXPECT_EQ(g.comments.count(2), c.result == '9' ? 1u : 0u) << c.word;
  }
}

// The handicap value B is kept as read and written as the I: line, ahead of the C: line.
TEST(ConvertKif, ReadsTheWholeHandicapValue) {
  const ConvertedGame g = ConvertKif(Fixture("kif_nine_pieces.kif"), kNow);
  EXPECT_EQ(g.header.handicap, 'B');
  EXPECT_EQ(g.lines[6], "I:B");
  EXPECT_EQ(g.lines[7], "C:3");
}

}  // namespace
}  // namespace sorvi
