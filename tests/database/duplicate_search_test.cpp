// The duplicate search: which comparison the boxes choose, sets by index fields, moves
// and final position, their order in the new list, and set numbers past 16 bits.
#include "database/duplicate_search.h"

#include <gtest/gtest.h>

#include "rebuild_test_support.h"
#include "special_search_test_support.h"

namespace sorvi {
namespace {

using testing::PlayedSlots;
using testing::QuietProgress;

// Any of players or date decides index fields and enables the secondary fields. Moves alone, or
// moves with final position, decides moves. Final position alone decides final position. No box at
// all falls back to index fields.
TEST(DuplicateMethod, BoxesChooseTheComparisonAndEnableTheSecondaryFields) {
  struct Case {
    bool players, date, moves, finalPosition;
    DuplicateMethod method;
    bool secondaryEnabled;
  };
  const Case kCases[] = {
      {true, false, false, false, DuplicateMethod::kIndexFields, true},
      {false, true, false, false, DuplicateMethod::kIndexFields, true},
      {false, false, true, false, DuplicateMethod::kMoves, false},
      {false, false, false, true, DuplicateMethod::kFinalPosition, false},
      {false, false, true, true, DuplicateMethod::kMoves, false},
      {true, false, true, true, DuplicateMethod::kIndexFields, true},
      {false, true, false, true, DuplicateMethod::kIndexFields, true},
      {false, false, false, false, DuplicateMethod::kIndexFields, true},
  };
  for (const Case& c : kCases) {
    DuplicateCriteria criteria;
    criteria.sente = criteria.gote = c.players;
    criteria.date = c.date;
    criteria.moves = c.moves;
    criteria.finalPosition = c.finalPosition;
    criteria.result = criteria.opening = true;  // never decide the method
    EXPECT_EQ(ChooseDuplicateMethod(criteria), c.method)
        << c.players << c.date << c.moves << c.finalPosition;
    EXPECT_EQ(SecondaryFieldsEnabled(c.players, c.date, c.moves, c.finalPosition),
              c.secondaryEnabled)
        << c.players << c.date << c.moves << c.finalPosition;
  }
}

// Runs the search over state_ as built by Load and checks that games and setOf stay parallel, one
// set number per listed game.
class DuplicateSearchTest : public testing::SpecialSearchTest {
 protected:
  DuplicateSearchResult Find(const DuplicateCriteria& c) {
    QuietProgress progress;
    DuplicateSearchResult r = FindDuplicateGames(state_, c, progress);
    EXPECT_FALSE(r.readFailed);
    EXPECT_EQ(r.games.size(), r.setOf.size());
    return r;
  }
  static DuplicateCriteria Players() {
    DuplicateCriteria c;
    c.sente = c.gote = true;
    return c;
  }
};

// Game 2 only swaps the roles of games 1 and 3, so it joins no set. The two 0-0 games form a set
// that lists before the 5-8 set.
TEST_F(DuplicateSearchTest, PlayersMatchOnlyInTheSameRolesAndUnregisteredPlayersGroupTogether) {
  const MoveSlots none{};
  Add(5, 8, none);
  Add(8, 5, none);
  Add(5, 8, none);
  Add(0, 0, none);
  Add(3, 8, none);
  Add(0, 0, none);
  Load();
  const DuplicateSearchResult both = Find(Players());
  EXPECT_EQ(both.sets, 2);
  EXPECT_EQ(Numbers(both.games), (std::vector<int>{4, 6, 1, 3}));
  EXPECT_EQ(both.setOf, (std::vector<std::int32_t>{1, 1, 2, 2}));

  DuplicateCriteria senteOnly;
  senteOnly.sente = true;
  // Sente alone gives the same sets: sente 8 (game 2) and sente 3 (game 5) each stand alone.
  const DuplicateSearchResult sente = Find(senteOnly);
  EXPECT_EQ(Numbers(sente.games), (std::vector<int>{4, 6, 1, 3}));
  DuplicateCriteria goteOnly;
  goteOnly.gote = true;
  // Gote 8 now holds games 1, 3 and 5, listed after the 0-0 set.
  const DuplicateSearchResult gote = Find(goteOnly);
  EXPECT_EQ(Numbers(gote.games), (std::vector<int>{4, 6, 1, 3, 5}));
}

TEST_F(DuplicateSearchTest, DatesListNewestFirstAndEqualGamesKeepTheirListOrder) {
  // Games 1 and 3 share 2001, games 2 and 4 share 2003, and game 5 (2002) stands alone, so it
  // drops out.
  for (const int year : {2001, 2003, 2001, 2003, 2002}) {
    IndexRecord r;
    r.year = static_cast<std::uint16_t>(year);
    Add(r, MoveSlots{});
  }
  Load();
  DuplicateCriteria c;
  c.date = true;
  const DuplicateSearchResult r = Find(c);
  EXPECT_EQ(r.sets, 2);
  // The 2003 set comes first, and each set keeps list order inside it.
  EXPECT_EQ(Numbers(r.games), (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(DuplicateSearchTest, MovesCompareTheFirst256SlotsOnly) {
  const std::vector<std::string> codes = testing::GameCodes(0, 300);
  const MoveSlots longGame = PlayedSlots(0, codes);
  MoveSlots cut = longGame;  // the same first 256 moves, then nothing
  // Every slot from 256 on is cleared, so only the overflow part differs from the long game.
  std::fill(cut.begin() + kSlotsPerRecord, cut.end(), MoveSlot{});
  // The shorter game has 255 moves, so its slot 256 is empty and differs from the long game's.
  const MoveSlots shorter = PlayedSlots(0, std::vector(codes.begin(), codes.begin() + 255));
  const MoveSlots other = PlayedSlots(0, {"2726 ", "8384 "});
  Add(1, 2, longGame);
  Add(1, 2, cut);
  Add(1, 2, shorter);
  Add(3, 4, longGame);
  Add(1, 2, other);
  Load();
  ASSERT_NE(state_.gameList[0].chainNumber, 0);  // the overflow exists but is not read

  DuplicateCriteria movesOnly;
  movesOnly.moves = true;
  movesOnly.finalPosition = true;  // still moves only
  const DuplicateSearchResult all = Find(movesOnly);
  EXPECT_EQ(all.sets, 1);
  // Games 1, 2 and 4 agree in the first 256 slots. Game 3 differs at the last slot and game 5 at
  // the start.
  EXPECT_EQ(Numbers(all.games), (std::vector<int>{1, 2, 4}));

  DuplicateCriteria withPlayers = Players();
  withPlayers.moves = true;
  const DuplicateSearchResult grouped = Find(withPlayers);
  EXPECT_EQ(grouped.sets, 1);
  // Game 4 has other players, so adding players leaves only games 1 and 2.
  EXPECT_EQ(Numbers(grouped.games), (std::vector<int>{1, 2}));
}

// An even game's start holds every piece of a handicap game's start: contained, not equal.
TEST_F(DuplicateSearchTest, FieldsWithFinalPositionAcceptAContainedPositionFinalOnlyNeedsEquality) {
  const int lanceHandicap = 1;
  // Game 1 (handicap start, no moves) and game 2 (even start) share players 1-2. Pair 3-4 has the
  // same starts in reverse order.
  Add(1, 2, testing::RawSlots(lanceHandicap, {}), lanceHandicap);
  Add(1, 2, MoveSlots{});
  Add(3, 4, MoveSlots{});
  Add(3, 4, testing::RawSlots(lanceHandicap, {}), lanceHandicap);
  Add(5, 6, PlayedSlots(0, {"7776 "}));
  Load();

  DuplicateCriteria contained = Players();
  contained.finalPosition = true;
  const DuplicateSearchResult byFields = Find(contained);
  // 3-4: the even game comes first and holds more than the handicap game.
  EXPECT_EQ(byFields.sets, 1);
  // Only the pair whose handicap game comes first is accepted, so games 3 and 4 form no set.
  EXPECT_EQ(Numbers(byFields.games), (std::vector<int>{1, 2}));

  DuplicateCriteria exact;
  exact.finalPosition = true;
  const DuplicateSearchResult byPosition = Find(exact);
  EXPECT_EQ(byPosition.sets, 2);
  EXPECT_EQ(byPosition.setOf, (std::vector<std::int32_t>{1, 1, 2, 2}));
  // Each set of two must hold games with the same handicap: both handicap games, or both even
  // games.
  for (std::size_t i = 0; i < byPosition.games.size(); i += 2) {
    EXPECT_EQ(byPosition.games[i].handicap, byPosition.games[i + 1].handicap);
  }
}

TEST_F(DuplicateSearchTest, NoBoxOrNoDuplicateFindsNoSet) {
  Add(1, 2, MoveSlots{});
  Add(2, 1, MoveSlots{});
  Load();
  // With no box checked there is nothing to compare, and no set is formed.
  EXPECT_EQ(Find(DuplicateCriteria{}).sets, 0);
  const DuplicateSearchResult r = Find(Players());
  // Players 1-2 and 2-1 are in swapped roles, so they never match.
  EXPECT_EQ(r.sets, 0);
  EXPECT_TRUE(r.games.empty());
}

TEST(DuplicateSearchCounters, SetNumbersGoPast65535) {
  DatabaseState state;
  // Sente i / 1000 + 1 (1 to 70) and gote i % 1000 + 1 (1 to 1000) give 70,000 distinct pairs.
  // Each pair is stored twice, as records i + 1 and i + 70,001, so every pair forms a set of two.
  for (int i = 0; i < 70'000; ++i) {
    GameListEntry e;
    e.recordNumber = i + 1;
    e.sentePlayer = static_cast<std::int16_t>(i / 1000 + 1);
    e.gotePlayer = static_cast<std::int16_t>(i % 1000 + 1);
    state.gameList.push_back(e);
    e.recordNumber += 70'000;
    state.gameList.push_back(e);
  }
  DuplicateCriteria c;
  c.sente = c.gote = true;
  QuietProgress progress;
  const DuplicateSearchResult r = FindDuplicateGames(state, c, progress);
  EXPECT_EQ(r.sets, 70'000);
  ASSERT_EQ(r.setOf.size(), 140'000u);
  EXPECT_EQ(r.setOf.back(), 70'000);
  // The last set is sente 70 against gote 1000 (i = 69,999), and its second game is record
  // 140,000.
  EXPECT_EQ(r.games.back().recordNumber, 140'000);
}

}  // namespace
}  // namespace sorvi
