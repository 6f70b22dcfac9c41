/*
 * Sums each side's move times up to the shown move and formats them for the time panel of the
 * status bar. TimePanelText acts only for a per-move plus database. It calls SumMoveTimes, turns
 * used time into time left against each side's limit when that view is chosen, and hands the sums
 * to TimeSumsText.
 */
#include "mainwindow/replay/time_display.h"

#include <algorithm>
#include <cstdio>

namespace sorvi {

namespace {

std::string MinutesSeconds(const char* mark, int seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s %3d分 %2d秒", mark, seconds / 60, seconds % 60);
  return buffer;
}

std::string HoursMinutes(const char* mark, int seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s %2d時間 %2d分", mark, seconds / 3600,
                seconds % 3600 / 60);
  return buffer;
}

}  // namespace

TimeSums SumMoveTimes(const TKifData& kif, int upTo, std::uint16_t endingTime, bool wholeMinutes) {
  TimeSums sums;
  // Step moveCount + 1 stands for the ending action, so upTo is clipped there. With 80 moves and
  // upTo 85, steps 1 to 81 are summed, and step 81 uses endingTime.
  const int last = std::min(upTo, kif.moveCount + 1);
  for (int n = 1; n <= last; ++n) {
    int t = n <= kif.moveCount ? kif.moves[static_cast<std::size_t>(n)].time : endingTime;
    if (t >= kUnknownTime) continue;
    // Once seconds are dropped, anySeconds can never be set.
    if (wholeMinutes) t -= t % 60;
    if (t % 60 != 0) sums.anySeconds = true;
    (kif.SideOfMove(n) == 1 ? sums.side1 : sums.side2) += t;
  }
  return sums;
}

std::string TimeSumsText(const TimeSums& sums, TimeView view, bool liveOutput) {
  // Seconds are shown only when some time had them and live output is off. Otherwise hours and
  // minutes are shown, so 3725 seconds reads as 1 hour and 2 minutes.
  const bool seconds = sums.anySeconds && !liveOutput;
  const auto format = seconds ? MinutesSeconds : HoursMinutes;
  return std::string(view == TimeView::kUsed ? " 消費時間： " : " 残り時間： ") +
         format("▲", sums.side1) + " ： " + format("△", sums.side2);
}

std::optional<std::string> TimePanelText(const TKifData& kif, const TimePanelInput& in) {
  if (!in.plusDatabase || in.timeMode != 0) return std::nullopt;
  if (in.shownMove <= 0) return std::string();
  // liveOutput is passed as wholeMinutes, so the live output path sums whole minutes only.
  TimeSums sums = SumMoveTimes(kif, in.shownMove, in.endingTime, in.liveOutput);
  if (in.view == TimeView::kLeft) {
    // Time left stops at zero: with a 60-minute limit and 3700 seconds used, it shows 0.
    sums.side1 = std::max(0, in.senteLimitMinutes * 60 - sums.side1);
    sums.side2 = std::max(0, in.goteLimitMinutes * 60 - sums.side2);
  }
  return TimeSumsText(sums, in.view, in.liveOutput);
}

}  // namespace sorvi
