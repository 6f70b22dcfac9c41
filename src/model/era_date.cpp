/*
 * Converts Gregorian dates into Japanese era dates. Each date is packed into a yyyymmdd number and
 * compared with a table of era starts, newest first. It also mends era texts that kept counting
 * Heisei years after Reiwa began. Every conversion validates the date before the lookup. Stored
 * dates with month or day 00 go through EraOfStoredDate first. All text forms share
 * EraNameAndYear, which gives the year at least two digits.
 */
#include "model/era_date.h"

#include <array>
#include <charconv>

#include "model/text_helpers.h"

namespace sorvi {
namespace {

struct EraStart {
  const char* name;
  const char* initial;
  int year, month, day;
};

// Newest first.
constexpr std::array<EraStart, 5> kEras = {{
    {"令和", "令", 2019, 5, 1},
    {"平成", "平", 1989, 1, 8},
    {"昭和", "昭", 1926, 12, 25},
    {"大正", "大", 1912, 7, 30},
    {"明治", "明", 1868, 1, 1},
}};

// Packing the date as yyyymmdd makes integer order equal date order, e.g. 2019-05-01 gives
// 20190501.
constexpr int DateValue(int year, int month, int day) { return year * 10000 + month * 100 + day; }

bool IsDigits(std::string_view text) {
  // An empty field is not digits, so "//" and "2019//01" are refused.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int ToInt(std::string_view digits) {
  int value = 0;
  // Callers pass only digit runs; from_chars leaves 0 if nothing parses.
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The Reiwa year that replaces Heisei year yy in month mm, or nullopt when the date is
// still Heisei. Years and months compare as text, as the old texts were written.
std::optional<std::string> ReiwaYearFor(std::string_view yy, std::string_view mm) {
  // Both values are two characters wide, so text comparison matches numeric order: "32" >= "31".
  if (!IsDigits(yy) || yy < "31") return std::nullopt;
  if (yy == "31") {
    // "31" with month "04" stays Heisei; "05" or later becomes Reiwa 01.
    if (mm < "05") return std::nullopt;
    return "01";
  }
  // Year "32" gives 32 - 30 = 2, written "02".
  return ZeroPad(ToInt(yy) - 30, 2);
}

// Replaces the Heisei prefix and year of text by reiwaPrefix and the Reiwa year, when
// the text has the shape (prefix, year at yearAt, month at monthAt, separator).
std::string CorrectHeisei(std::string_view text, std::string_view heiseiPrefix,
                          std::string_view reiwaPrefix, std::string_view separator,
                          std::size_t monthAt) {
  const std::size_t yearAt = heiseiPrefix.size();
  // The text must reach the two month characters. E.g. in "平成31/05/01" the year starts at yearAt,
  // the separator follows it, and the month starts at monthAt.
  if (!text.starts_with(heiseiPrefix) || text.size() < monthAt + 2) return std::string(text);
  // An empty separator always matches, so the short form only needs the prefix and length checks.
  if (text.substr(yearAt + 2, separator.size()) != separator) return std::string(text);
  const auto reiwaYear = ReiwaYearFor(text.substr(yearAt, 2), text.substr(monthAt, 2));
  if (!reiwaYear) return std::string(text);
  // Everything after the year (separators, month, day) is kept unchanged.
  return std::string(reiwaPrefix) + *reiwaYear + std::string(text.substr(yearAt + 2));
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 1900 is not a leap year, but 2000 is.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Indexing is in range because month was checked to be 1..12 above.
  const int days = kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
  return day <= days;
}

std::optional<EraYear> EraOf(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  const int value = DateValue(year, month, day);
  // The first era whose start is not after the date wins. E.g. 1989-01-07 is below 19890108, so it
  // falls to 昭和 with year 1989 - 1926 + 1 = 64.
  for (const EraStart& era : kEras) {
    if (value >= DateValue(era.year, era.month, era.day)) {
      return EraYear{era.name, era.initial, year - era.year + 1};
    }
  }
  // Only dates before 1868-01-01 reach here.
  return std::nullopt;
}

std::string EraNameAndYear(const EraYear& era) {
  // Two digits at least; an era year of 100 or more keeps all its digits.
  const std::string digits = std::to_string(era.year);
  return era.name + (digits.size() < 2 ? ZeroPad(era.year, 2) : digits);
}

std::optional<std::string> EraDateText(int year, int month, int day) {
  const auto era = EraOf(year, month, day);
  if (!era) return std::nullopt;
  return EraNameAndYear(*era) + "/" + ZeroPad(month, 2) + "/" + ZeroPad(day, 2);
}

std::optional<std::string> EraYearText(int year, int month, int day) {
  const auto era = EraOf(year, month, day);
  if (!era) return std::nullopt;
  return "(" + EraNameAndYear(*era) + "年)";
}

std::string CorrectHeiseiShort(std::string_view text) {
  return CorrectHeisei(text, "平", "令", "", 4);
}

std::string CorrectHeiseiSlash(std::string_view text) {
  return CorrectHeisei(text, "平成", "令和", "/", 7);
}

std::string CorrectHeiseiKanji(std::string_view text) {
  return CorrectHeisei(text, "平成", "令和", "年", 8);
}

std::string FixShowa64(std::string_view eraText, int month) {
  // January texts and a month of 0 are left alone.
  if (month <= 1) return std::string(eraText);
  // Everything after the era name and year digits is kept.
  if (eraText.starts_with("昭和64")) return "平成01" + std::string(eraText.substr(6));
  if (eraText.starts_with("昭64")) return "平01" + std::string(eraText.substr(4));
  return std::string(eraText);
}

std::optional<EraYear> EraOfStoredDate(int year, int month, int day, bool readUnknownAsFirst) {
  if (month == 0 || day == 0) {
    if (!readUnknownAsFirst) return std::nullopt;
    // A month 00 resets both month and day, so 2019/00/15 is looked up as 2019-01-01.
    if (month == 0) month = day = 1;
    if (day == 0) day = 1;
  }
  return EraOf(year, month, day);
}

std::optional<std::string> EraDateTextForStored(std::string_view dateText,
                                                bool readUnknownAsFirst) {
  const std::size_t slash1 = dateText.find('/');
  const std::size_t slash2 =
      slash1 == std::string_view::npos ? std::string_view::npos : dateText.find('/', slash1 + 1);
  // Two slashes are required; a text with only one gives nullopt.
  if (slash2 == std::string_view::npos) return std::nullopt;
  const std::string_view y = dateText.substr(0, slash1);
  const std::string_view m = dateText.substr(slash1 + 1, slash2 - slash1 - 1);
  const std::string_view d = dateText.substr(slash2 + 1);
  // The width limits keep ToInt in range and hold the text to the yyyy/mm/dd shape.
  if (!IsDigits(y) || !IsDigits(m) || !IsDigits(d) || y.size() > 4 || m.size() > 2 ||
      d.size() > 2) {
    return std::nullopt;  // also "//", which is never converted
  }
  const int month = ToInt(m);
  const int day = ToInt(d);
  const auto era = EraOfStoredDate(ToInt(y), month, day, readUnknownAsFirst);
  if (!era) return std::nullopt;
  // The stored month and day are written, not the 01s used for the lookup. So "2019/00/00" becomes
  // "平成31/00/00".
  return EraNameAndYear(*era) + "/" + ZeroPad(month, 2) + "/" + ZeroPad(day, 2);
}

}  // namespace sorvi
