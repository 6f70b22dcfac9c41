// Live timing of a game broadcast while it is played: KifTime.txt in the program folder
// holds the number of the move being thought about and the time of day it began,
// "005,14:03:27". Each move entered takes the minutes since then as its time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvi {

inline constexpr std::string_view kLiveTimeFileName = "KifTime.txt";

// [HTML] KifTime: "start,lunch start,lunch minutes,dinner start,dinner minutes", the
// times of day "hh:nn:ss". Seconds since midnight.
struct LiveTimeSettings {
  int start = 10 * 3600;
  int lunchStart = 12 * 3600 + 600;
  int lunchMinutes = 50;
  int dinnerStart = 18 * 3600 + 600;
  int dinnerMinutes = 50;
};
std::optional<LiveTimeSettings> ParseLiveTimeSettings(std::string_view kifTime);

struct LiveTimeLine {
  int move = 0;
  int since = 0;  // seconds since midnight
};
std::optional<LiveTimeLine> ParseLiveTimeLine(std::string_view line);
std::string LiveTimeLineText(const LiveTimeLine& line);

// The recorded time of a move thought about from `line.since` to `now`: whole minutes
// plus 59 seconds, without the breaks that began in between; 59940 (not recorded) for a
// negative or a ten-hour span.
std::uint16_t LiveMoveTime(const LiveTimeLine& line, int now, const LiveTimeSettings& s);

// A move is played after move `current`: the file is started when missing or at move 0,
// the played move's time is taken when the file speaks of it, and the file then names
// the next move from now. nullopt when the file has no time for this move.
std::optional<std::uint16_t> RecordLiveMove(const std::string& path, int current, int now,
                                            const LiveTimeSettings& s);

// "考慮時間  %3d 手目:  %3d 分 %3d 秒" for the move the file names, as time goes on; empty
// when the file is missing or unreadable.
std::string LiveTimeDisplay(const std::string& path, int now);

}  // namespace sorvi
