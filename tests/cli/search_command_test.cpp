// sorvi search against the scans it stands for, on a generated database.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "database/game_list.h"
#include "listsearch/search_scan.h"
#include "listsearch/sfen_target.h"
#include "model/no_progress.h"

namespace sorvi {
namespace {

using clitest::RunResult;
using clitest::Sorvi;

// Compares the search command's output with SearchDatabase run directly on the same 24-game plus
// set.
class SearchCommandTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(CreatePlainFiles(Path("games.idx")));
    ASSERT_TRUE(CreatePlusFiles(Path("games.idx")));
    // Each game's fields follow k: sente 1+k%4, gote 1+(k+1)%4, year 1990+k, month k%13 (so 0 to
    // 12), moves cycling through the three openings.
    const std::vector<std::vector<std::string>> openings = {
        {"7776 ", "3334 ", "8822+", "3122 "}, {"2726 ", "8384 ", "2625 "}, {"7776 ", "8384 "}};
    for (int k = 0; k < 24; ++k) {
      clitest::TestGame g;
      g.index.sentePlayer = static_cast<std::uint16_t>(1 + k % 4);
      g.index.gotePlayer = static_cast<std::uint16_t>(1 + (k + 1) % 4);
      g.index.tournament = static_cast<std::uint16_t>(k % 3);
      g.index.subTournament = static_cast<std::uint16_t>(k % 2);
      g.index.opening = static_cast<std::uint16_t>(k % 5);
      g.index.result = static_cast<std::uint16_t>(k % 9);
      g.index.year = static_cast<std::uint16_t>(1990 + k);
      g.index.month = static_cast<std::uint16_t>(k % 13);
      g.index.day = 1;
      g.moves = openings[static_cast<std::size_t>(k % 3)];
      if (k % 4 == 0) {
        g.commentOn = 1;
        g.comment = "x";
      }
      clitest::StoreTestGame(Path("games.idx"), DatabaseKind::kPlus, g);
    }
  }
  // "number ply" lines of the scan's hits.
  std::string Expected(const SearchRequest& request) {
    // The scan runs on the same set through its .idx path with no progress output; the command
    // output format is one "number ply" line per hit.
    DatabaseState state;
    state.idxPath = Path("games.idx");
    state.kind = DatabaseKind::kPlus;
    EXPECT_TRUE(LoadGameList(state));
    NoProgress quiet;
    const std::optional<int> hits = SearchDatabase(state, request, quiet);
    std::ostringstream out;
    // A missing result or zero hits both give an empty string; otherwise every entry left in
    // state.gameList is printed.
    if (hits && *hits > 0) {
      for (const GameListEntry& e : state.gameList)
        out << e.recordNumber << ' ' << e.matchedPly << '\n';
    }
    return out.str();
  }
};

TEST_F(SearchCommandTest, GivesTheHitsOfTheScans) {
  // Builds a default SearchRequest and applies one change to it.
  const auto with = [](auto change) {
    SearchRequest r;
    change(r);
    return r;
  };
  // The targets are dereferenced without a check, so these SFEN strings must parse.
  const PositionTarget bishopInHand = *ParseSfenTarget("9/9/9/9/9/9/9/9/9 b B 1").target;
  const PositionTarget pawnOn76 = *ParseSfenTarget("9/9/9/9/9/2P6/9/9/9 b - 1").target;
  const struct {
    std::string args;
    // The pairs show how options map: --result 3 becomes resultIndex 4 and --handicap 0 becomes
    // handicapIndex 1; --from 2000/00 gives 20000000 and --to 2005/06 gives 20050699, and --within
    // end gives kWholeGamePlies.
    SearchRequest request;
  } kCases[] = {
      {"--player 2", with([](auto& r) { r.conditions.player1 = 2; })},
      {"--player 2 --player2 3 --order sente", with([](auto& r) {
         r.conditions.player1 = 2, r.conditions.player2 = 3;
         r.conditions.playerMode = PlayerMode::kSenteGote;
       })},
      {"--player 2 --order gote", with([](auto& r) {
         r.conditions.player1 = 2, r.conditions.playerMode = PlayerMode::kGoteSente;
       })},
      {"--tournament 1 --detail 1",
       with([](auto& r) { r.conditions.tournament = 1, r.conditions.subTournament = 1; })},
      {"--opening 3 --result 3",
       with([](auto& r) { r.conditions.opening = 3, r.conditions.resultIndex = 4; })},
      {"--handicap 0 --from 2000/00 --to 2005/06", with([](auto& r) {
         r.conditions.handicapIndex = 1, r.dates = {20000000, 20050699};
       })},
      {"--position '9/9/9/9/9/9/9/9/9 b B 1'",
       with([&](auto& r) { r.position = PositionQuery{bishopInHand}; })},
      {"--position '9/9/9/9/9/9/9/9/9 b B 1' --within 2", with([&](auto& r) {
         r.position = PositionQuery{bishopInHand, PositionMatch::kSame, 2};
       })},
      {"--position '9/9/9/9/9/2P6/9/9/9 b - 1' --similar --within end --player 1",
       with([&](auto& r) {
         r.position = PositionQuery{pawnOn76, PositionMatch::kAlsoReversed, kWholeGamePlies};
         r.conditions.player1 = 1;
       })},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args);
    const std::string expected = Expected(c.request);
    const RunResult r = Sorvi("search " + Path("games.ipx") + " " + c.args + " --numbers");
    // The command exits 1 when the scan finds nothing and 0 otherwise, and its output must match
    // the scan line for line.
    EXPECT_EQ(r.code, expected.empty() ? 1 : 0) << r.out;
    EXPECT_EQ(r.out, expected);
  }
}

TEST_F(SearchCommandTest, DetailedConditionsAndBadInput) {
  RunResult r = Sorvi("search " + Path("games.ipx") + " --comments yes --numbers");
  EXPECT_EQ(r.code, 0) << r.out;
  // Game 1 and every fourth game after it are the commented ones; -1 is the ply printed when no
  // position was searched.
  EXPECT_EQ(r.out, "1 -1\n5 -1\n9 -1\n13 -1\n17 -1\n21 -1\n");
  r = Sorvi("search " + Path("games.ipx") + " --comments yes --player 1 --numbers");
  EXPECT_EQ(r.out, "1 -1\n5 -1\n9 -1\n13 -1\n17 -1\n21 -1\n");  // player 1 plays them all
  // None of the commented games matches --result 1, so the exit code is 1 and nothing is printed.
  r = Sorvi("search " + Path("games.ipx") + " --comments yes --result 1 --numbers");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(r.out, "");
  const struct {
    const char* args;
    const char* named;
  } kBad[] = {{"--result 9", "--result"},
              {"--from 2000", "--from"},
              {"--within 0", "--within"},
              {"--position 'x b - 1'", "--position"},
              {"--sente-rating 9:1", "--sente-rating"},
              {"--order both", "--order"},
              {"--colour red", "--colour"},
              {"--rating-diff 5 --sente-rating 1:2", "--rating-diff"}};
  // Each bad value gives exit code 2 and a message naming the option; with both rating options
  // given, --rating-diff is the one named.
  for (const auto& c : kBad) {
    r = Sorvi("search " + Path("games.ipx") + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace sorvi
