// The time panel of the status bar: the time each side has used (or has left) up to the
// move shown, summed from the per-move times of a plus database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/kif_data.h"

namespace sorvi {

struct TimeSums {
  int side1 = 0;  // seconds
  int side2 = 0;
  bool anySeconds = false;  // some summed time was not whole minutes
};

// Moves 1..upTo of the record, each counted for the side that made it; upTo beyond the
// last move adds the ending action's time for that step. Unknown times (59940 and
// above) are left out; wholeMinutes drops the seconds of every time.
TimeSums SumMoveTimes(const TKifData& kif, int upTo, std::uint16_t endingTime, bool wholeMinutes);

enum class TimeView { kUsed, kLeft };

struct TimePanelInput {
  bool plusDatabase = false;
  std::uint8_t timeMode = 0;  // 0 per move, 1 chess-clock running totals
  int shownMove = 0;          // current move; count + 1 when the result line is shown
  std::uint16_t endingTime = 0;
  int senteLimitMinutes = 0;
  int goteLimitMinutes = 0;
  bool liveOutput = false;  // the web live output path is set: whole minutes only
  TimeView view = TimeView::kUsed;
};

// nullopt: leave the panel as it is (no plus database, or chess-clock times); an empty
// text clears it (the start position).
std::optional<std::string> TimePanelText(const TKifData& kif, const TimePanelInput& in);

// " 消費時間： " or " 残り時間： " + both sides' times (Shift-JIS).
std::string TimeSumsText(const TimeSums& sums, TimeView view, bool liveOutput);

}  // namespace sorvi
