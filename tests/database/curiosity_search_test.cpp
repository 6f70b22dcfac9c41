// The keyboard searches over stored games: repetitions, piece pillars, empty hands at
// the end, captured kings and move counts, with the move each hit reports.
#include "database/curiosity_search.h"

#include <gtest/gtest.h>

#include "special_search_test_support.h"

namespace sorvi {
namespace {

using testing::PlayedSlots;
using testing::RawSlots;
using Hits = std::vector<std::pair<int, int>>;

class CountingProgress : public Progress {
 public:
  void Report(const std::string& label, long count) override {
    labels.push_back(label);
    counts.push_back(count);
  }
  std::vector<std::string> labels;
  std::vector<long> counts;
};

class CuriositySearchTest : public testing::SpecialSearchTest {
 protected:
  Hits Run(CuriositySearch search, int moveCount = 0) {
    CountingProgress progress;
    const CuriositySearchResult r = RunCuriositySearch(search, state_, moveCount, progress);
    EXPECT_FALSE(r.readFailed);
    EXPECT_FALSE(r.outOfMemory);
    return Matches(r.hits);
  }
  // Both kings step back and forth from the start position.
  static MoveSlots KingSteps(int moves) {
    std::vector<std::string> codes;
    const char* const kCycle[] = {"5958 ", "5152 ", "5859 ", "5251 "};
    for (int j = 0; j < moves; ++j) codes.push_back(kCycle[j % 4]);
    return PlayedSlots(0, codes);
  }
};

TEST_F(CuriositySearchTest, RepetitionNeedsTheFourthOccurrenceNotCountingTheStart) {
  Add(1, 2, KingSteps(12));  // every position three times; the start a fourth time
  Add(1, 2, KingSteps(13));  // the position after move 1 a fourth time at the last move
  Add(1, 2, KingSteps(20));
  Add(1, 2, PlayedSlots(0, testing::GameCodes(0, 17)));  // three times after the opening
  Add(1, 2, PlayedSlots(0, testing::GameCodes(0, 18)));
  Load();
  EXPECT_EQ(Run(CuriositySearch::kRepetition), (Hits{{2, 13}, {3, 13}, {5, 18}}));
}

TEST_F(CuriositySearchTest, PillarReportsTheMoveAfterWhichAFileIsFull) {
  // File 2 holds six pieces at the start; three pawns moved in fill it.
  Add(1, 2, RawSlots(0, {{3, 7, 2, 6}, {3, 3, 2, 4}, {4, 7, 2, 5}, {9, 3, 9, 4}}));
  Add(1, 2, RawSlots(0, {{3, 7, 2, 6}, {3, 3, 2, 4}}));
  const int lanceHandicap = 1;  // 上手 moves first; slot 2 is move 1
  Add(1, 2, RawSlots(lanceHandicap, {{3, 3, 2, 4}, {3, 7, 2, 6}, {9, 3, 9, 4}, {4, 7, 2, 5}}),
      lanceHandicap);
  Load();
  EXPECT_EQ(Run(CuriositySearch::kPiecePillar), (Hits{{1, 3}, {3, 4}}));
}

TEST_F(CuriositySearchTest, HandsAtTheEndDecideNoHandAndKingCapture) {
  Add(1, 2, PlayedSlots(0, {"7776 ", "3334 "}));
  Add(1, 2, PlayedSlots(0, {"7776 ", "3334 ", "8822+"}));  // a bishop in hand
  Add(1, 2, RawSlots(0, {{2, 8, 5, 1}}));                  // the rook takes the king
  Add(1, 2, MoveSlots{});
  Load();
  EXPECT_EQ(Run(CuriositySearch::kNoHandEnd), (Hits{{1, 2}, {3, 1}, {4, 0}}));
  EXPECT_EQ(Run(CuriositySearch::kKingCapture), (Hits{{3, 1}}));
}

TEST_F(CuriositySearchTest, MoveCountDoesNotCountTheHandicapPlaceholderOrOverflowSlots) {
  const int lanceHandicap = 1;
  Add(1, 2, MoveSlots{});
  Add(1, 2, PlayedSlots(0, testing::GameCodes(0, 10)));
  Add(1, 2, PlayedSlots(0, testing::GameCodes(0, 11)));
  Add(1, 2, PlayedSlots(lanceHandicap, testing::GameCodes(lanceHandicap, 10)), lanceHandicap);
  Add(1, 2, PlayedSlots(lanceHandicap, testing::GameCodes(lanceHandicap, 11)), lanceHandicap);
  Add(1, 2, PlayedSlots(lanceHandicap, testing::GameCodes(lanceHandicap, 300)), lanceHandicap);
  Load();
  const struct {
    int n;
    std::vector<int> games;
  } kCases[] = {
      {0, {2, 3, 4, 5, 6}},
      {-10, {1, 2, 4}},
      {10, {3, 5, 6}},
      {255, {}},  // the 300-move game's 256th move is in the overflow
      {-255, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : kCases) {
    Hits expected;
    for (const int g : c.games) expected.emplace_back(g, -1);
    EXPECT_EQ(Run(CuriositySearch::kMoveCount, c.n), expected) << c.n;
  }
}

TEST_F(CuriositySearchTest, ScansOnlyTheListedGamesAndKeepsTheListWithoutHits) {
  Add(1, 2, KingSteps(13));
  Add(1, 2, KingSteps(12));
  Add(1, 2, KingSteps(16));
  Load();
  state_.gameList = {state_.gameList[2], state_.gameList[1]};
  EXPECT_EQ(Run(CuriositySearch::kRepetition), (Hits{{3, 13}}));

  const std::vector<GameListEntry> narrowed(250, state_.gameList[1]);
  state_.gameList = narrowed;
  CountingProgress progress;
  CuriositySearchResult r = FindRepetitionGames(state_, progress);
  EXPECT_EQ(progress.counts, (std::vector<long>{0, 100, 200}));
  EXPECT_EQ(progress.labels.back(), CuriosityPanelText(CuriositySearch::kRepetition));
  EXPECT_FALSE(ListHits(state_, std::move(r.hits)));
  EXPECT_EQ(state_.gameList.size(), 250u);
  EXPECT_EQ(CuriosityMessages(CuriositySearch::kRepetition, r),
            std::vector<std::string>{"\r千日手棋譜はありませんでした。"});
}

TEST(MoveCountInput, AcceptsTrimmedIntegersWithinTheRange) {
  const struct {
    const char* text;
    std::optional<int> value;
  } kCases[] = {
      {"0", 0},
      {" -10 ", -10},
      {"255", 255},
      {"-255", -255},
      {"-", std::nullopt},
      {"300", std::nullopt},
      {"-256", std::nullopt},
      {"1a", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseMoveCount(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace sorvi
