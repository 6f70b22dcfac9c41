// A date as typed into the year, month and day fields of the game information dialogs:
// the era label under it, its spin buttons, and reading it when OK is pressed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvi {

struct TypedDate {
  std::string year, month, day;
};

// The date the era label stands for: day 00 (or "0") and month 00 keep the label blank,
// unless `readUnknownAsFirst` ([Shogi] WarekiDisp) reads a day 00 as 01 and a month
// 00 as 01/01. With `fullTexts` the texts must also be 4, 2 and 2 characters long.
struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
std::optional<CalendarDate> LabelledDate(const TypedDate& date, bool readUnknownAsFirst,
                                         bool fullTexts = false);

// "(平成05年)", or the blank label "(　　  　)" when the fields hold no era date.
std::string TypedDateEraLabel(const TypedDate& date, bool readUnknownAsFirst,
                              bool fullTexts = false);
bool IsBlankEraLabel(std::string_view label);

// The spin buttons: one step up (+1) or down (-1) of one field, rewritten zero-padded.
// A month step that makes the date invalid steps the day down to the month's last day.
enum class DatePart { kYear, kMonth, kDay };
void StepTypedDate(TypedDate& date, DatePart part, int step, bool readUnknownAsFirst);

// The stored date of OK: whole numbers that fit their words (year up to 65535, month and
// day up to 255), a real calendar date when month and day are both known (non-zero).
std::optional<CalendarDate> ReadStoredDate(const TypedDate& date);

}  // namespace sorvi
