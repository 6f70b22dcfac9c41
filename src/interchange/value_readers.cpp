/*
 * Reads header values from the text layouts of game records into fixed forms: handicap codes,
 * player names with ratings, dates as "yyyy-mm-dd hh:mm:ss", time limits, meal breaks, tournament
 * names and the seconds of move times. Japanese marks are found with SjisFind and SjisContains.
 * Three helpers do the shared digit and date work: DigitRuns collects numbers for the time fields,
 * DigitsBefore reads the hours and minutes of a time limit, and SlashDate reshapes a slashed date
 * before NormalizeDateTime fixes its century and separators.
 */
#include "interchange/value_readers.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "interchange/sjis_search.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string out(text);
  // Only pads, never cuts: "7" becomes "07", and "123" stays as it is at width 2.
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}

// The first `count` runs of ASCII digits as numbers.
std::vector<long> DigitRuns(std::string_view text, std::size_t count) {
  std::vector<long> runs;
  std::size_t i = 0;
  while (runs.size() < count && i < text.size()) {
    while (i < text.size() && !IsDigit(text[i])) ++i;
    if (i >= text.size()) break;
    long value = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // Each run is clamped at 1,000,000, so a long string of digits cannot overflow.
      // "0:16/00:00:16" with count 2 gives {0, 16}.
      value = std::min(value * 10 + (text[i] - '0'), 1'000'000L);
      ++i;
    }
    runs.push_back(value);
  }
  return runs;
}

// The one or two ASCII digits just before the first `unit` character.
std::string DigitsBefore(std::string_view value, std::string_view unit) {
  const std::size_t at = SjisFind(value, unit);
  if (at == std::string_view::npos) return {};
  const auto nonZero = [](char c) { return c >= '1' && c <= '9'; };
  // Two digits are taken only when the first is 1 to 9: "10時" gives "10", "05時" gives "5", and
  // "0時" gives nothing.
  if (at >= 2 && nonZero(value[at - 2]) && IsDigit(value[at - 1])) {
    return std::string(value.substr(at - 2, 2));
  }
  if (at >= 1 && nonZero(value[at - 1])) return std::string(1, value[at - 1]);
  return {};
}

// "yyyy/mm/dd[ hh:mm:00]" from a text holding at least one "/".
std::string SlashDate(std::string_view t) {
  const std::size_t p = t.find('/');
  // With only one slash, s equals p: the month becomes "00" and the day is read just after that
  // slash.
  std::size_t s = t.find('/', p + 1);
  if (s == std::string_view::npos) s = p;
  std::string year = Trim(t.substr(0, p));
  // A three-digit year becomes "0999"; a one-digit year becomes two digits and is then treated as
  // a short year.
  if (year.size() == 1 || year.size() == 3) year.insert(0, "0");
  const std::string month = PadLeft(s > p ? Trim(t.substr(p + 1, s - p - 1)) : std::string{}, 2);
  std::string day = Trim(t.substr(s + 1, 2));
  // A one-digit day followed by another character, as in "7(木)", becomes "07".
  if (day.size() == 2 && !IsDigit(day[1])) day = "0" + day.substr(0, 1);
  day = PadLeft(day, 2);
  std::string result = year + "/" + month + "/" + day;
  // The search for the blank before the time starts one byte past the day's first digit. "98/4/5
  // 10:3" gives "98/04/05 10:03:00".
  const std::string_view fromDay = s + 2 < t.size() ? t.substr(s + 2) : std::string_view{};
  const std::size_t blank = fromDay.find(' ');
  const std::string time =
      blank == std::string_view::npos ? std::string{} : Trim(fromDay.substr(blank + 1));
  if (!time.empty()) {
    const std::size_t c1 = time.find(':');
    const std::string hours = time.substr(0, c1);
    std::string minutes;
    if (c1 != std::string::npos) {
      const std::size_t c2 = time.find(':', c1 + 1);
      minutes = time.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    }
    result += " " + PadLeft(hours, 2) + ":" + PadLeft(minutes, 2) + ":00";
  }
  return Trim(result);
}

}  // namespace

char HandicapFromName(std::string_view value) {
  struct Word {
    std::string_view text;
    char code;
  };
  static constexpr Word kWords[] = {
      {"平手", '0'},   {"右香落", 'Y'}, {"飛香落", '4'}, {"飛車香落", '4'}, {"香落", '1'},
      {"香　落", '1'}, {"角落", '2'},   {"角　落", '2'}, {"飛車落", '3'},   {"歩三兵", 'Z'},
      {"二枚落", '5'}, {"四枚落", '6'}, {"六枚落", '7'}, {"八枚落", '8'},   {"十枚落", '9'},
      {"裸玉", 'X'},   {"裸　玉", 'X'},
  };
  // The first name found wins, so "右香落", "飛香落" and "飛車香落" stand before "香落", which each of them
  // contains.
  for (const Word& w : kWords) {
    if (SjisContains(value, w.text)) return w.code;
  }
  // Any other value is even; a nine-piece handicap is told apart only by "右金", which gives 'B'.
  if (!SjisContains(value, "九枚") || !SjisContains(value, "落")) return '0';
  return SjisContains(value, "右金") ? 'B' : 'A';
}

int HandicapIndexOf(char code) {
  if (code >= '0' && code <= '9') return code - '0';
  switch (code) {
    case 'X':
    case 'x':
      return 10;
    case 'Y':
    case 'y':
      return 11;
    case 'Z':
    case 'z':
      return 12;
    case 'A':
    case 'a':
      return 13;
    case 'B':
    case 'b':
      return 14;
    default:
      return 0;
  }
}

PlayerField ParsePlayerField(std::string_view value) {
  PlayerField field;
  const std::size_t p = SjisFind(value, ",R:");
  if (p == std::string_view::npos) {
    field.name = Trim(value);
    return field;
  }
  // The leading quote marks that ",R:" was present. The rating is then always set, and it is 0
  // when the four bytes after the marker are not a number: ",R:980," reads "980," and so gives 0.
  field.name = "\"" + Trim(value.substr(0, p));
  const std::optional<long> rating = ParseNumber(value.substr(p + 3, 4));
  field.rating = static_cast<std::uint16_t>(rating && *rating <= 0xFFFF ? *rating : 0);
  return field;
}

std::string NormalizeDateTime(std::string_view value) {
  const std::string t = Trim(value);
  std::string r = t.find('/') == std::string::npos ? t : SlashDate(t);
  // A short year is 8 or 17 characters long ("yy/mm/dd" with or without " hh:mm:ss"), and a long
  // year is 10 or 19. A value without a slash never matches either and becomes the zero date.
  const bool shortYear = (r.size() == 8 || r.size() == 17) && r[2] == '/';
  const bool longYear = (r.size() == 10 || r.size() == 19) && r[4] == '/';
  if (shortYear) {
    // Years below "70" are taken as 20yy: "98/04/05 10:03:00" becomes "1998-04-05 10:03:00", and
    // "05/…" becomes 2005.
    r.insert(0, r.substr(0, 2) < "70" ? "20" : "19");
  } else if (!longYear) {
    r = "0000/00/00 00:00:00";
  }
  // Offsets 4 and 7 are the two slashes of "yyyy/mm/dd", including those of the zero date.
  r[4] = '-';
  r[7] = '-';
  if (r.size() == 10) r += " 00:00:00";
  return r;
}

std::string CurrentDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

void ReadTimeLimit(std::string_view value, ReaderHeader& header) {
  // "先手3時間 後手2時間" holds "手" and no "各", so it is skipped; "各5時間" passes, and so does any value
  // without "手".
  if (SjisContains(value, "手") && !SjisContains(value, "各")) return;
  header.limitHours = DigitsBefore(value, "時");
  header.limitMinutes = DigitsBefore(value, "分");
}

void ReadBreakLine(std::string_view line, bool dinner, ReaderHeader& header) {
  const std::size_t p = SjisFind(line, "：");
  const std::size_t q = SjisFind(line, "～");
  // The two bytes at a mark's offset plus `add`; empty when the mark is absent or the offset is
  // past the end. In "昼食休憩：12:00～12:40", p+2 gives "12", p+5 gives "00", q+2 gives "12" and q+5
  // gives "40".
  const auto two = [&](std::size_t at, std::size_t add) {
    return at == std::string_view::npos || at + add >= line.size()
               ? std::string{}
               : std::string(line.substr(at + add, 2));
  };
  // Lunch fills breaks 0 to 3, dinner fills 4 to 7.
  const std::size_t base = dinner ? 4 : 0;
  header.breaks[base + 0] = two(p, 2);
  header.breaks[base + 1] = two(p, 5);
  header.breaks[base + 2] = two(q, 2);
  header.breaks[base + 3] = two(q, 5);
}

void ReadTournament(std::string_view value, ReaderHeader& header) {
  std::size_t sep = SjisFind(value, "/");
  std::size_t sepLength = 1;
  if (sep == std::string_view::npos) {
    sep = SjisFind(value, "／");
    sepLength = 2;
  }
  if (sep == std::string_view::npos) {
    header.tournament = RemoveSpaces(CutAtBoundary(value, 30));
    return;
  }
  header.tournament = RemoveSpaces(value.substr(0, sep));
  // Only the sub-name is passed through CutAtBoundary; the name before the separator is kept
  // whole.
  header.subTournament = RemoveSpaces(CutAtBoundary(value.substr(sep + sepLength), 30));
  if (header.subTournament == "レーティング対局室") header.subTournament = "レーティング対局";
}

std::size_t FindTimeField(std::string_view line) {
  // Each " (" is tried in turn, since a move text may hold other parentheses. In "７六歩(77)   (
  // 0:16/00:00:16)" the field found starts at "0:16".
  for (std::size_t at = line.find(" ("); at != std::string_view::npos;
       at = line.find(" (", at + 1)) {
    const std::string field = Trim(line.substr(at + 2, 8));
    if (!field.empty() && IsDigit(field[0]) && field.find(':') != std::string::npos) {
      return at + 2;
    }
  }
  return std::string_view::npos;
}

std::uint16_t ReadMinutesSeconds(std::string_view text) {
  const std::vector<long> runs = DigitRuns(text, 2);
  const long minutes = runs.empty() ? 0 : runs[0];
  const long seconds = runs.size() < 2 ? 0 : runs[1];
  // "( 1:05/00:01:05)" gives 65 seconds. The sum is capped at 65535 to fit the 16-bit result.
  return static_cast<std::uint16_t>(std::min(minutes * 60 + seconds, 0xFFFFL));
}

std::uint16_t ReadHoursMinutesSeconds(std::string_view text) {
  std::vector<long> runs = DigitRuns(text, 3);
  // Missing runs count as 0. " ( 0:01:30)" gives 90 seconds, and the cap is the same 65535.
  runs.resize(3, 0);
  return static_cast<std::uint16_t>(std::min(runs[0] * 3600 + runs[1] * 60 + runs[2], 0xFFFFL));
}

std::optional<long> ParseNumber(std::string_view text) {
  const std::string t = Trim(text);
  // At most nine digits, so the value stays below 10^9 and fits even a 32-bit long.
  if (t.empty() || t.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : t) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace sorvi
