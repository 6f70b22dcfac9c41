#include "mainwindow/entry/live_timing.h"

#include <gtest/gtest.h>

#include <fstream>

#include "database_test_support.h"

namespace sorvi {
namespace {

constexpr int At(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

TEST(LiveTiming, MoveTimesLeaveOutTheBreaks) {
  const LiveTimeSettings s = *ParseLiveTimeSettings("10:00:00,12:10:00,50,18:10:00,50");
  EXPECT_EQ(s.start, At(10, 0));
  EXPECT_EQ(s.lunchMinutes, 50);
  struct Case {
    int since, now;
    int time;
  } cases[] = {
      {At(10, 0), At(10, 0, 30), 59},            // under a minute
      {At(10, 0), At(10, 3, 10), 3 * 60 + 59},   // whole minutes + 59
      {At(12, 0), At(13, 10), 20 * 60 + 59},     // 70 minutes less the 50 of lunch
      {At(12, 20), At(13, 10), 50 * 60 + 59},    // began after lunch had started
      {At(11, 0), At(19, 30), 410 * 60 + 59},    // both breaks: 510 - 100 minutes
      {At(10, 0), At(9, 0), 59940},              // negative
      {At(0, 0), At(10, 0), 59940},              // ten hours
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LiveMoveTime({3, c.since}, c.now, s), c.time) << c.since << " " << c.now;
  }
  EXPECT_FALSE(ParseLiveTimeSettings("10:00,12:10:00,50"));
}

class LiveTimingFile : public testing::DatabaseFolder {};

TEST_F(LiveTimingFile, EachMoveTakesItsTimeAndNamesTheNext) {
  const std::string path = File("KifTime.txt").string();
  const LiveTimeSettings s;
  // Move 1: the file starts at the start of play.
  EXPECT_EQ(RecordLiveMove(path, 0, At(10, 2, 5), s), std::optional<std::uint16_t>(2 * 60 + 59));
  EXPECT_EQ(LiveTimeLineText(*ParseLiveTimeLine("001,10:02:05")), "001,10:02:05");
  EXPECT_EQ(RecordLiveMove(path, 1, At(10, 7, 0), s), std::optional<std::uint16_t>(4 * 60 + 59));
  // The file speaks of another move (a move taken back): no time, the file follows.
  EXPECT_EQ(RecordLiveMove(path, 5, At(10, 8, 0), s), std::nullopt);
  EXPECT_EQ(LiveTimeDisplay(path, At(10, 9, 30)), "考慮時間    7 手目:    1 分  30 秒");
  std::ofstream(path) << "garbage";
  EXPECT_EQ(LiveTimeDisplay(path, At(10, 9, 30)), "");
}

}  // namespace
}  // namespace sorvi
