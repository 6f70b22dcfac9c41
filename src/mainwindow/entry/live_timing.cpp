/*
 * Keeps the live timing file as a single line "move,hh:nn:ss" and turns the time since that line
 * into a move's recorded time. Small parsers check the settings text and the line strictly, and
 * reject anything that is not exact. RecordLiveMove reads the line and times the current move with
 * LiveMoveTime, but only when the line names that move. It then always rewrites the file for the
 * next move, starting from now. LiveTimeDisplay only reads the file, and writes go through
 * ReplaceFileContents.
 */
#include "mainwindow/entry/live_timing.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <vector>

#include "database/database_files.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Returned for any span outside 0..35999 seconds.
constexpr std::uint16_t kNotRecorded = 59940;

// The whole trimmed text must be one number that from_chars accepts: "" and "12a" both give
// nullopt, while "-5" gives -5.
std::optional<int> Number(std::string_view text) {
  text = TrimView(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "hh:nn:ss" as seconds since midnight.
std::optional<int> TimeOfDay(std::string_view text) {
  text = TrimView(text);
  // Exactly two digits per part are required, so "9:03:27" is rejected; "14:03:27" gives 14*3600 +
  // 3*60 + 27 = 50607.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const auto h = Number(text.substr(0, 2)), m = Number(text.substr(3, 2)), s = Number(text.substr(6, 2));
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return *h * 3600 + *m * 60 + *s;
}

// Every comma splits and empty fields are kept: "a,,b" gives three fields, and text without a
// comma (even empty text) gives one.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0;;) {
    const std::size_t comma = text.find(',', at);
    out.push_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) return out;
    at = comma + 1;
  }
}

// Only the first line of the file is read; anything after it is ignored.
std::optional<LiveTimeLine> ReadLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return ParseLiveTimeLine(line);
}

bool WriteLine(const std::string& path, const LiveTimeLine& line) {
  // The line is written with CR LF, and the file's old contents are replaced whole.
  const std::string text = LiveTimeLineText(line) + "\r\n";
  return ReplaceFileContents(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

std::optional<LiveTimeSettings> ParseLiveTimeSettings(std::string_view kifTime) {
  const std::vector<std::string_view> f = Fields(kifTime);
  // Fields beyond the fifth are ignored.
  if (f.size() < 5) return std::nullopt;
  const auto start = TimeOfDay(f[0]), lunch = TimeOfDay(f[1]), dinner = TimeOfDay(f[3]);
  const auto lunchMinutes = Number(f[2]), dinnerMinutes = Number(f[4]);
  if (!start || !lunch || !dinner || !lunchMinutes || !dinnerMinutes) return std::nullopt;
  return LiveTimeSettings{*start, *lunch, *lunchMinutes, *dinner, *dinnerMinutes};
}

std::optional<LiveTimeLine> ParseLiveTimeLine(std::string_view line) {
  const std::vector<std::string_view> f = Fields(TrimView(line));
  // Anything other than exactly "move,time" is rejected.
  if (f.size() != 2) return std::nullopt;
  const auto move = Number(f[0]);
  const auto since = TimeOfDay(f[1]);
  if (!move || !since || *move < 0) return std::nullopt;
  return LiveTimeLine{*move, *since};
}

std::string LiveTimeLineText(const LiveTimeLine& line) {
  char text[32];
  // move % 1000 keeps the field to three digits: move 5 at 50607 seconds gives "005,14:03:27".
  std::snprintf(text, sizeof text, "%03d,%02d:%02d:%02d", line.move % 1000, line.since / 3600,
                line.since / 60 % 60, line.since % 60);
  return text;
}

std::uint16_t LiveMoveTime(const LiveTimeLine& line, int now, const LiveTimeSettings& s) {
  // A break is taken off when it began at or after `since` and before `now`: since 12:00:00, now
  // 13:30:00, lunch at 12:10:00 for 50 minutes gives 5400 - 3000 = 2400 seconds, recorded as 40*60
  // + 59 = 2459.
  int f = now - line.since;
  if (line.since <= s.lunchStart && now > s.lunchStart) f -= s.lunchMinutes * 60;
  if (line.since <= s.dinnerStart && now > s.dinnerStart) f -= s.dinnerMinutes * 60;
  // A negative span (now before since) or one of 36000 seconds or more is not recorded.
  if (f < 0 || f > 35999) return kNotRecorded;
  return static_cast<std::uint16_t>(f / 60 * 60 + 59);
}

std::optional<std::uint16_t> RecordLiveMove(const std::string& path, int current, int now,
                                            const LiveTimeSettings& s) {
  // A missing file, or move 0, starts the day at s.start, so the first move is timed from the
  // start time; the write result is not checked.
  if (!FileExists(path) || current == 0) WriteLine(path, {0, s.start});
  std::optional<std::uint16_t> time;
  // If the file names another move, no time is returned, but the file is still moved on below.
  if (const std::optional<LiveTimeLine> line = ReadLine(path); line && line->move == current) {
    time = LiveMoveTime(*line, now, s);
  }
  // The next move is timed from now.
  WriteLine(path, {current + 1, now});
  return time;
}

std::string LiveTimeDisplay(const std::string& path, int now) {
  const std::optional<LiveTimeLine> line = ReadLine(path);
  if (!line) return {};
  // A `now` earlier than the line's time shows as zero rather than a negative value.
  const int elapsed = std::max(now - line->since, 0);
  char text[80];
  // The file names the move being thought about as a zero-based count, so one is added for
  // display.
  std::snprintf(text, sizeof text, "考慮時間  %3d 手目:  %3d 分 %3d 秒", line->move + 1,
                elapsed / 60, elapsed % 60);
  return text;
}

}  // namespace sorvi
