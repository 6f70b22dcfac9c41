// The time panel: per-side sums with the handicap rule, unknown times left out, the
// ending action past the last move, whole minutes for live output, time left.
#include "mainwindow/replay/time_display.h"

#include <gtest/gtest.h>

#include "replay_test_support.h"

namespace sorvi {
namespace {

using testing::kEightMoves;
using testing::PlayedGame;

TEST(TimeDisplayTest, SumsPerSideWithTheHandicapRuleAndUnknownTimesLeftOut) {
  const std::vector<std::uint16_t> times = {16, 65, 3, 2, 59940, 60, 65535, 120};
  const TKifData even = PlayedGame(kEightMoves, times);
  struct Case {
    int upTo;
    std::uint16_t ending;
    bool wholeMinutes;
    TimeSums expected;
  };
  const Case cases[] = {
      {1, 0, false, {16, 0, true}},
      {4, 0, false, {19, 67, true}},
      {5, 0, false, {19, 67, true}},  // 59940 is not a time
      {8, 0, false, {19, 247, true}},
      {9, 30, false, {49, 247, true}},  // the ending action, made by side 1
      {9, 59940, false, {19, 247, true}},
      {99, 30, false, {49, 247, true}},
      {8, 0, true, {0, 240, false}},
  };
  for (const Case& c : cases) {
    const TimeSums s = SumMoveTimes(even, c.upTo, c.ending, c.wholeMinutes);
    EXPECT_EQ(s.side1, c.expected.side1) << c.upTo;
    EXPECT_EQ(s.side2, c.expected.side2) << c.upTo;
    EXPECT_EQ(s.anySeconds, c.expected.anySeconds) << c.upTo;
  }
  // In a handicap game 上手 (side 2) makes the first move.
  const TKifData handicap = PlayedGame({"3334 ", "7776 "}, {60, 7}, 1);
  const TimeSums h = SumMoveTimes(handicap, 2, 0, false);
  EXPECT_EQ(h.side2, 60);
  EXPECT_EQ(h.side1, 7);
}

TEST(TimeDisplayTest, PanelTextsForUsedAndLeftTime) {
  const TKifData game = PlayedGame(kEightMoves, {16, 65, 3, 2, 600, 60, 0, 3600});
  TimePanelInput in;
  in.plusDatabase = true;
  in.shownMove = 4;
  EXPECT_EQ(TimePanelText(game, in), " 消費時間： ▲   0分 19秒 ： △   1分  7秒");

  in.shownMove = 8;
  in.view = TimeView::kLeft;
  in.senteLimitMinutes = 10;
  in.goteLimitMinutes = 300;
  // Used 619 s and 3727 s: side 1 is over its ten minutes and shows 0.
  EXPECT_EQ(TimePanelText(game, in), " 残り時間： ▲   0分  0秒 ： △ 237分 53秒");

  const TKifData minutes = PlayedGame(kEightMoves, {60, 120, 3600, 7200});
  in = {};
  in.plusDatabase = true;
  in.shownMove = 4;
  EXPECT_EQ(TimePanelText(minutes, in), " 消費時間： ▲  1時間  1分 ： △  2時間  2分");
  // Live output counts whole minutes only, so the hours form is kept.
  in.liveOutput = true;
  EXPECT_EQ(TimePanelText(game, in), " 消費時間： ▲  0時間  0分 ： △  0時間  1分");
}

TEST(TimeDisplayTest, PanelLeftAloneOrClearedWhereNoPerMoveTimeIsShown) {
  const TKifData game = PlayedGame(kEightMoves, {16, 65});
  TimePanelInput in;
  in.shownMove = 2;
  EXPECT_EQ(TimePanelText(game, in), std::nullopt);  // a plain database
  in.plusDatabase = true;
  in.timeMode = 1;
  EXPECT_EQ(TimePanelText(game, in), std::nullopt);  // chess-clock totals
  in.timeMode = 0;
  in.shownMove = 0;
  EXPECT_EQ(TimePanelText(game, in), std::string());
}

}  // namespace
}  // namespace sorvi
