// The CSA reader: headers, start positions, moves, times, comments, endings and the
// messages of files it cannot read.
#include "interchange/csa_reader.h"

#include <gtest/gtest.h>

#include "import_test_support.h"
#include "interchange/format_detect.h"
#include "interchange/game_builder.h"
#include "interchange/kif_board_diagram.h"

namespace sorvi {
namespace {

// Turns the converted game's lines into move codes. When CollectMoveCodes gives no value, the
// one-element vector {"(bad)"} is returned, so the comparison with the expected codes fails and
// prints it.
std::vector<std::string> Codes(const ConvertedGame& game) {
  return CollectMoveCodes(game.lines).value_or(std::vector<std::string>{"(bad)"});
}

// Converts the lines as one CSA file and expects exactly one game. With no games it returns a
// default ConvertedGame, so the caller's checks fail instead of reading an empty vector. Any games
// after the first are dropped once the count check has failed.
ConvertedGame OnlyGame(const std::vector<std::string>& lines) {
  std::vector<ConvertedGame> games = ConvertCsa(lines, testing::kNow);
  EXPECT_EQ(games.size(), 1u);
  return games.empty() ? ConvertedGame{} : std::move(games.front());
}

TEST(CsaReaderTest, ReadsHeadersMovesTimesAndComments) {
  // Both comment lines before the first move join into comment 0 ("棋譜ファイル" + "対局開始") with no
  // separator, and the leading space and '*' are dropped. Each T line belongs to the move before
  // it, and the comment after T5 goes to move 2.
  const ConvertedGame g = OnlyGame({
      "' 棋譜ファイル",
      "V2.2",
      "N+羽生善治",
      "N-佐藤康光",
      "$EVENT:第60期王将戦/第3局",
      "$SITE:東京・将棋会館",
      "$START_TIME:2011/01/25 09:00:00",
      "$END_TIME:2011/01/26 18:31:05",
      "$TIME_LIMIT:08:00+00",
      "$OPENING:相掛かり",
      "P1-KY-KE-GI-KI-OU-KI-GI-KE-KY",
      "P2 * -HI *  *  *  *  * -KA * ",
      "P3-FU-FU-FU-FU-FU-FU-FU-FU-FU",
      "P4 *  *  *  *  *  *  *  *  * ",
      "P5 *  *  *  *  *  *  *  *  * ",
      "P6 *  *  *  *  *  *  *  *  * ",
      "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU",
      "P8 * +KA *  *  *  *  * +HI * ",
      "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY",
      "+",
      "'*対局開始",
      "+7776FU",
      "T12",
      "-3334FU",
      "T5",
      "'角道を開ける",
      "+8822UM",
      "T65",
      "-3122GI",
      "+0055KA",
      "%TORYO",
      "T3",
  });
  ASSERT_TRUE(g.error.empty()) << g.error;
  const ReaderHeader& h = g.header;
  EXPECT_EQ(h.sente, "羽生善治");
  EXPECT_EQ(h.gote, "佐藤康光");
  EXPECT_EQ(h.tournament, "第60期王将戦");
  EXPECT_EQ(h.subTournament, "第3局");
  EXPECT_EQ(h.venue, "東京・将棋会館");
  EXPECT_EQ(h.start, "2011-01-25 09:00:00");
  EXPECT_EQ(h.end, "2011-01-26 18:31:00");  // the database keeps minutes
  EXPECT_EQ(h.limitHours, "08");
  EXPECT_EQ(h.limitMinutes, "00");
  EXPECT_EQ(h.opening, "相掛かり");
  EXPECT_EQ(h.handicap, '0');
  EXPECT_EQ(h.result, '0');
  // "+8822UM" ends in '+' because UM is not the piece standing on 88, and the drop "+0055KA" is
  // coded as "0655 ".
  EXPECT_EQ(Codes(g), (std::vector<std::string>{"7776 ", "3334 ", "8822+", "3122 ", "0655 "}));
  // Moves 4 and 5 have no T line, so they have no entry. The T3 after %TORYO is stored one past
  // the last move, at 6.
  EXPECT_EQ(g.times, (std::map<int, std::uint16_t>{{1, 12}, {2, 5}, {3, 65}, {6, 3}}));
  EXPECT_EQ(g.comments,
            (std::map<int, std::string>{{0, "棋譜ファイル対局開始"}, {2, "角道を開ける"}}));
  // The board is reset to the header's handicap before building, so the five codes are played from
  // the start position the reader parsed.
  TKifData game;
  ResetGameForHandicap(game, h.handicap);
  EXPECT_TRUE(BuildGameFromConverted(g, game));
  EXPECT_EQ(game.moveCount, 5);
}

// Version 2 puts several statements on a line; games are separated by "/". Version 3
// gives the limit in seconds and times with fractions.
TEST(CsaReaderTest, ReadsEveryGameOfAFile) {
  // The first game is version 2 with comma-separated statements and ends %CHUDAN. The second gives
  // $TIME in seconds: 5400 s = 90 min, read as hours "1" (not zero-padded) and minutes "30".
  // "T12.75" keeps only its whole seconds, 12. The final "/" followed by an empty line yields no
  // third game.
  const std::vector<ConvertedGame> games = ConvertCsa(
      {"V2", "N+A", "N-B", "PI", "+", "+2726FU,T3", "-8384FU,T4", "%CHUDAN", "/", "V3.0",
       "N+C", "N-D", "$TIME:5400+60+0", "PI82HI22KA", "-", "-5142OU", "T12.75", "+2726FU",
       "%TIME_UP", "/", ""},
      testing::kNow);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].header.sente, "A");
  EXPECT_EQ(Codes(games[0]), (std::vector<std::string>{"2726 ", "8384 "}));
  EXPECT_EQ(games[0].times, (std::map<int, std::uint16_t>{{1, 3}, {2, 4}}));
  EXPECT_EQ(games[0].header.result, kNoResult);
  EXPECT_EQ(games[1].header.gote, "D");
  EXPECT_EQ(games[1].header.handicap, '5');  // 二枚落ち
  EXPECT_EQ(games[1].header.limitHours, "1");
  EXPECT_EQ(games[1].header.limitMinutes, "30");
  EXPECT_EQ(Codes(games[1]), (std::vector<std::string>{"5142 ", "2726 "}));
  EXPECT_EQ(games[1].times.at(1), 12);
  EXPECT_EQ(games[1].header.result, '0');
}

// Each ending word is checked twice: directly through CsaEndingResult, and inside a short game
// where a move follows the ending.
TEST(CsaReaderTest, EachEndingGivesItsResult) {
  const struct {
    const char* word;
    char result;
  } cases[] = {
      {"%TORYO", '0'},           {"%TIME_UP", '0'},           {"%ILLEGAL_MOVE", '0'},
      {"%SENNICHITE", '1'},      {"%OUTE_SENNICHITE", '9'},   {"%JISHOGI", '2'},
      {"%MAX_MOVES", '2'},       {"%TSUMI", '3'},             {"%KACHI", kSideToMoveWins},
      {"%+ILLEGAL_ACTION", kSide2Wins}, {"%-ILLEGAL_ACTION", kSide1Wins},
      {"%CHUDAN", kNoResult},    {"%FUZUMI", kNoResult},      {"%NEW_WORD", kUnknownEnding},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsaEndingResult(c.word), c.result) << c.word;
    const ConvertedGame g = OnlyGame({"PI", "+", "+7776FU", c.word, "-3334FU"});
    ASSERT_TRUE(g.error.empty()) << c.word;
    // Nothing after the ending is read.
    EXPECT_EQ(Codes(g), std::vector<std::string>{"7776 "}) << c.word;
    // Only endings with a stated result set the header result and add a "C:<result>" line. For
    // example, %SENNICHITE gives '1' and "C:1", while %CHUDAN and an unknown word leave kNoResult
    // and add no line.
    const bool stated = c.result != kNoResult && c.result != kUnknownEnding;
    EXPECT_EQ(g.header.result, stated ? c.result : kNoResult) << c.word;
    const bool hasResultLine = std::find(g.lines.begin(), g.lines.end(),
                                         std::string("C:") + c.result) != g.lines.end();
    EXPECT_EQ(hasResultLine, stated) << c.word;
  }
  // %ILLEGAL_MOVE after move 1 also puts the comment "反則負け" one past the last move, at 2.
  EXPECT_EQ(OnlyGame({"PI", "+", "+7776FU", "%ILLEGAL_MOVE"}).comments.at(2), "反則負け");
}

TEST(CsaReaderTest, StartPositionsNameTheirHandicap) {
  const struct {
    std::vector<std::string> position;
    char handicap;
  } cases[] = {
      {{}, '0'},                                   // no position: the even start
      {{"PI", "+"}, '0'},
      {{"PI11KY", "-"}, '1'},                      // 香落ち
      {{"PI22KA", "-"}, '2'},
      {{"PI82HI22KA", "-"}, '5'},
      {{"PI91KY11KY82HI22KA", "-"}, '6'},          // 四枚落ち
      {{"PI91KY", "-"}, 'Y'},                      // 右香落ち
      {{"P1 *  *  *  * -OU *  *  *  * ", "P2 *  *  *  *  *  *  *  *  * ",
        "P3 *  *  *  *  *  *  *  *  * ", "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU",
        "P8 * +KA *  *  *  *  * +HI * ", "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY", "-"},
       'X'},                                       // 裸玉
      {{"P1 *  *  *  * -OU *  *  *  * ", "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU",
        "P8 * +KA *  *  *  *  * +HI * ", "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY", "P-00FU00FU00FU",
        "-"},
       'Z'},                                       // 歩三兵: the same board, pawns in hand
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = c.position;
    // The side that moves first depends on the handicap: sente in the even game, the handicap
    // giver (gote) otherwise. That is why the test move is either +7776FU or -5152OU.
    lines.push_back(c.handicap == '0' ? "+7776FU" : "-5152OU");
    const ConvertedGame g = OnlyGame(lines);
    ASSERT_TRUE(g.error.empty()) << c.handicap << ": " << g.error;
    EXPECT_EQ(g.header.handicap, c.handicap);
    TKifData game;
    // Building must succeed from the named handicap's standard position, so the handicap the
    // reader infers has to match the board it actually parsed.
    ResetGameForHandicap(game, g.header.handicap);
    EXPECT_TRUE(BuildGameFromConverted(g, game)) << c.handicap;
  }
}

// What the database cannot hold, and what is not a CSA record: one clear message with
// the line, never a game half read.
TEST(CsaReaderTest, RefusesWhatItCannotRead) {
  // Positions the database cannot hold all give the same refusal text. Unreadable lines give
  // "N行目：…", counting the lines from 1.
  const std::string refusal = kSetUpPositionRefusal;
  const struct {
    std::vector<std::string> lines;
    std::string message;
  } cases[] = {
      {{"PI", "P+00FU", "+"}, refusal},                    // a piece in hand
      {{"PI", "P-00AL", "+"}, refusal},
      {{"PI", "-"}, refusal},                              // the even start, gote to move
      {{"PI82HI", "+"}, refusal},                          // a handicap, its giver not first
      {{"P1-KY-KE-GI-KI-OU-KI-GI-KE-KY", "P5 *  *  * +FU", "+"}, refusal},
      {{"PI", "+", "+7776"}, "3行目：指し手が読めません：+7776"},
      {{"PI", "+", "-3334FU"}, "3行目：手番でない側の指し手です：-3334FU"},
      {{"PI", "+", "+5554FU"}, "3行目：動かす駒がありません：+5554FU"},
      {{"PI", "+", "+7776KA"}, "3行目：駒の種類が合いません：+7776KA"},
      {{"PI", "+", "+0055OU"}, "3行目：打てない駒です：+0055OU"},
      {{"PI", "+", "+7776FU", "Tx"}, "4行目：消費時間が読めません。"},
      {{"PI99KA", "+"}, "1行目：駒落ちの指定が読めません。"},
      {{"P1-KY-KE-XX"}, "1行目：局面の行が読めません。"},
      {{"PI", "+", "+7776FU", "P1 *  * "}, "4行目：開始局面の行が指し手の間にあります。"},
  };
  for (const auto& c : cases) {
    const ConvertedGame g = OnlyGame(c.lines);
    // The expected text is searched for as a substring, since the error may carry more than the
    // message.
    EXPECT_NE(g.error.find(c.message), std::string::npos) << c.message << " / " << g.error;
    // After any error the game has no lines, so nothing half read can be stored.
    EXPECT_TRUE(g.lines.empty()) << c.message;
  }
  // The error of one game leaves the others of the file alone.
  const std::vector<ConvertedGame> games =
      ConvertCsa({"PI", "+", "+5554FU", "/", "PI", "+", "+7776FU"}, testing::kNow);
  // The bad move in the first game does not stop the second game, which comes after the "/".
  ASSERT_EQ(games.size(), 2u);
  EXPECT_FALSE(games[0].error.empty());
  EXPECT_TRUE(games[1].error.empty());
  // A file of only blank lines and separators gives no games at all.
  EXPECT_TRUE(ConvertCsa({"", "/", ""}, testing::kNow).empty());
}

TEST(CsaReaderTest, TheLayoutIsRecognised) {
  const struct {
    std::vector<std::string> lines;
    TextRecordFormat format;
  } cases[] = {
      {{"'comment", "V2.2", "N+a"}, TextRecordFormat::kCsa},
      {{"N+a", "N-b"}, TextRecordFormat::kCsa},
      {{"PI", "+", "+7776FU"}, TextRecordFormat::kCsa},
      {{"+2726FU"}, TextRecordFormat::kCsa},
      {{"P1-KY-KE-GI-KI-OU-KI-GI-KE-KY"}, TextRecordFormat::kCsa},
      {{"手数----指手---------消費時間--", "   1 ７六歩(77)"}, TextRecordFormat::kKif},
      {{"▲７六歩    △３四歩"}, TextRecordFormat::kKi2},
      {{"+ plus", "Plain text"}, TextRecordFormat::kUnknown},
  };
  // "+ plus" starts with '+' but is no move, so its lines are not taken as CSA.
  for (const auto& c : cases) EXPECT_EQ(DetectTextFormat(c.lines), c.format) << c.lines[0];
}

// A CSA file imported: each game stored, a broken one reported with its number.
class CsaImportTest : public testing::ImportFolderTest {};

TEST_F(CsaImportTest, StoresEachGameAndReportsTheBrokenOne) {
  const std::string path = (folder_ / "games.csa").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const char text[] =
        "V2.2\r\nN+A\r\nN-B\r\nPI\r\n+\r\n+7776FU\r\n%TORYO\r\n/\r\n"
        "PI\r\n+\r\n+7776FU\r\n-7776FU\r\n/\r\nPI22KA\r\n-\r\n-3334FU\r\n";
    // sizeof text - 1 leaves out the terminating NUL.
    std::fwrite(text, 1, sizeof text - 1, f);
    std::fclose(f);
  }
  const ImportTarget target = Create(DatabaseKind::kPlain);
  FileImportResult result;
  // Two of the three games are stored. Games are numbered from 1, so the broken middle game is
  // game 2.
  EXPECT_EQ(ReadFile(path, target, result), 2);
  EXPECT_EQ(result.gamesStored, 2);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].game, 2);
  EXPECT_NE(result.problems[0].message.find("12行目"), std::string::npos)
      << result.problems[0].message;
}

}  // namespace
}  // namespace sorvi
