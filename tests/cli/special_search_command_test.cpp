// sorvi duplicates and sorvi find on a small plus database: what they print, and
// their exit codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "model/sjis.h"

namespace sorvi {
namespace {

using clitest::RunResult;
using clitest::Sorvi;

// Fixture with a plus database of five games, stored in the order listed so that they are games 1
// to 5: games 1, 2 and 5 share the same two moves, game 2 swaps the players of game 1, game 5 has
// sente 3, and game 4 is thirteen moves long.
class SpecialSearchCommandTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(CreatePlainFiles(Path("games.idx")));
    ASSERT_TRUE(CreatePlusFiles(Path("games.idx")));
    const std::vector<std::string> steps = {"5958 ", "5152 ", "5859 ", "5251 "};
    std::vector<std::string> repeated;
    // Cycles the four steps by j % 4, so the thirteen moves run 5958, 5152, 5859, 5251 three times
    // and end on 5958 again; the repetition search below reports this game at move 13.
    for (int j = 0; j < 13; ++j) repeated.push_back(steps[static_cast<std::size_t>(j % 4)]);
    const struct {
      int sente, gote, year;
      std::vector<std::string> moves;
    } kGames[] = {
        {1, 2, 2001, {"7776 ", "3334 "}}, {2, 1, 2001, {"7776 ", "3334 "}}, {1, 2, 2002, {"2726 "}},
        {1, 2, 2003, repeated},           {3, 2, 2001, {"7776 ", "3334 "}},
    };
    for (const auto& g : kGames) {
      clitest::TestGame game;
      game.index.sentePlayer = static_cast<std::uint16_t>(g.sente);
      game.index.gotePlayer = static_cast<std::uint16_t>(g.gote);
      game.index.year = static_cast<std::uint16_t>(g.year);
      game.moves = g.moves;
      clitest::StoreTestGame(Path("games.idx"), DatabaseKind::kPlus, game);
    }
  }
  // "command options" on the test database.
  RunResult Run(const std::string& args) {
    // find returns npos when args has no space, and the min clamps it to the size so that
    // substr(space) is empty: "duplicates" becomes "duplicates <path>", while "find --pillar"
    // becomes "find <path> --pillar".
    const std::size_t space = std::min(args.find(' '), args.size());
    return Sorvi(args.substr(0, space) + " " + Path("games.ipx") + args.substr(space));
  }
};

TEST_F(SpecialSearchCommandTest, DuplicatesPrintSetsBySetNumber) {
  const std::string found = Utf8Bytes(u8"1組の重複棋譜がありました。\n");
  const struct {
    std::string args;
    std::string out;
  } kCases[] = {
      {"duplicates --by fields:sente,gote --numbers", found + "1 1\n1 3\n1 4\n"},
      {"duplicates --by fields:gote --numbers", found + "1 1\n1 3\n1 4\n1 5\n"},
      {"duplicates --by fields:date,gote --numbers", found + "1 1\n1 5\n"},
      {"duplicates --by moves --numbers", found + "1 1\n1 2\n1 5\n"},
      {"duplicates --by fields:gote,final --numbers", found + "1 1\n1 5\n"},
      {"duplicates --by fields:sente,gote,moves --numbers",
       Utf8Bytes(u8"重複棋譜はありませんでした。\n")},
  };
  // Each line after the count is a set number and a game number; e.g. date,gote pairs games 1 and
  // 5 (2001, gote 2) but not game 2, whose gote is 1, and adding moves to sente,gote leaves no
  // pair, so the other message is printed.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, c.out);
  }

  // Without --numbers each set is listed under a "set N (K games)" header, with each game on its
  // own line, its number right-aligned in seven columns before the date.
  const RunResult listed = Run("duplicates --by moves");
  EXPECT_EQ(listed.code, 0);
  EXPECT_NE(listed.out.find("set 1 (3 games)\n      1  2001/"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\n      5  2001/"), std::string::npos) << listed.out;
}

TEST_F(SpecialSearchCommandTest, FindPrintsHitsWithTheirMove) {
  RunResult r = Run("find --repetition --numbers");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, Utf8Bytes(u8"1件の千日手棋譜がありました。\n") + "4 13\n");
  r = Run("find --moves -1 --numbers");
  EXPECT_EQ(r.out, Utf8Bytes(u8"1件の指定手数棋譜がありました。\n") + "3 -1\n");
  r = Run("find --king-capture");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, Utf8Bytes(u8"玉素抜き棋譜はありませんでした。\n"));
  r = Run("find --no-hand-end");
  EXPECT_NE(r.out.find("  move 2\n"), std::string::npos) << r.out;
}

TEST_F(SpecialSearchCommandTest, BadCommandLinesAndMissingDatabases) {
  // Field lists that are not accepted, a missing or empty --by, the --moves values 300 and "-",
  // two search kinds at once and an unknown option each exit with 2.
  for (const char* args : {"duplicates --by fields:players", "duplicates --by fields:moves",
                           "duplicates --by", "duplicates", "find --moves 300", "find --moves -",
                           "find --pillar --repetition", "find --sideways"}) {
    EXPECT_EQ(Run(args).code, 2) << args;
  }
  // A database that does not exist exits with 1, not 2; Sorvi is called directly here because Run
  // would insert the fixture's path.
  EXPECT_EQ(Sorvi("duplicates " + Path("none.idx") + " --by moves").code, 1);
  EXPECT_EQ(Sorvi("find " + Path("none.idx") + " --pillar").code, 1);
}

}  // namespace
}  // namespace sorvi
