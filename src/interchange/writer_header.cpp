/*
 * Formats the date, clock and side texts that the text writers share.
 */
#include "interchange/writer_header.h"

#include <array>

#include "model/era_date.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// 0 = Sunday, for a valid Gregorian date (Sakamoto's method).
int DayOfWeek(int year, int month, int day) {
  static constexpr std::array<int, 12> kMonthOffsets{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the previous year. E.g. 2024/01/05 gives (2023 + 505 −
  // 20 + 5 + 0 + 5) % 7 = 5, Friday.
  if (month < 3) --year;
  return (year + year / 4 - year / 100 + year / 400 +
          kMonthOffsets[static_cast<std::size_t>(month - 1)] + day) %
         7;
}

}  // namespace

std::string DateWithWeekday(int year, int month, int day) {
  static constexpr std::array<const char*, 7> kDayNames{"日", "月", "火", "水", "木", "金", "土"};
  std::string text = ZeroPad(year, 4) + "/" + ZeroPad(month, 2) + "/" + ZeroPad(day, 2) + "(";
  // An impossible date keeps its digits but shows a full-width space in place of the day name.
  if (!IsValidDate(year, month, day)) return text + "　)";
  return text + kDayNames[static_cast<std::size_t>(DayOfWeek(year, month, day))] + ")";
}

std::string ClockText(int hour, int minute) {
  return " " + ZeroPad(hour, 2) + ":" + ZeroPad(minute, 2) + ":00";
}

std::string SideWord(int side, bool handicapGame) {
  // Only side 1 gives 先手 or 下手; any other value gives 後手 or 上手.
  if (side == 1) return handicapGame ? "下手" : "先手";
  return handicapGame ? "上手" : "後手";
}

}  // namespace sorvi
