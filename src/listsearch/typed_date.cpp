#include "listsearch/typed_date.h"

#include "listsearch/search_conditions.h"
#include "model/era_date.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr const char* kBlankLabel = "(　　  　)";

struct Numbers {
  std::optional<int> year, month, day;
};

Numbers Read(const TypedDate& date) {
  return {DateFieldNumber(date.year), DateFieldNumber(date.month), DateFieldNumber(date.day)};
}

bool HasDate(const TypedDate& date, bool readUnknownAsFirst) {
  return LabelledDate(date, readUnknownAsFirst).has_value();
}

void StepYear(TypedDate& date, int step) {
  const std::optional<int> now = DateFieldNumber(date.year);
  int year = step > 0 ? 1900 : 2000;
  if (now) {
    year = *now + step;
    if (step > 0 && year > 9999) year = 1900;
    if (step < 0 && year <= 0) year = 2000;
  }
  date.year = ZeroPad(year, 4);
}

void StepMonth(TypedDate& date, int step) {
  const std::optional<int> now = DateFieldNumber(date.month);
  int month = step > 0 ? 1 : 12;
  if (now) {
    month = *now + step;
    if (step > 0 && month >= 13) month = 1;
    if (step < 0 && (month <= 0 || month > 12)) month = 12;
  }
  date.month = ZeroPad(month, 2);
}

void StepDayUp(TypedDate& date, bool readUnknownAsFirst) {
  const std::optional<int> now = DateFieldNumber(date.day);
  if (!now || *now >= 31) {
    date.day = "01";
    return;
  }
  const bool hadDate = HasDate(date, readUnknownAsFirst);
  date.day = ZeroPad(*now + 1, 2);
  if (hadDate && !HasDate(date, readUnknownAsFirst)) date.day = "01";
}

// Down by one, then further (at most four more days) until the date is a real one.
void StepDayDown(TypedDate& date, bool readUnknownAsFirst) {
  const std::optional<int> now = DateFieldNumber(date.day);
  if (!now) {
    date.day = "31";
    return;
  }
  int day = *now - 1;
  if (day <= 0 || day > 31) day = 31;
  const std::string firstStep = ZeroPad(day, 2);
  date.day = firstStep;
  for (int more = 0; more < 4 && !HasDate(date, readUnknownAsFirst) && day > 1; ++more) {
    date.day = ZeroPad(--day, 2);
  }
  if (!HasDate(date, readUnknownAsFirst)) date.day = firstStep;
}

}  // namespace

std::optional<CalendarDate> LabelledDate(const TypedDate& date, bool readUnknownAsFirst,
                                         bool fullTexts) {
  if (fullTexts && date.year.size() + date.month.size() + date.day.size() != 8) {
    return std::nullopt;
  }
  const Numbers n = Read(date);
  if (!n.year || !n.month || !n.day) return std::nullopt;
  CalendarDate d{*n.year, *n.month, *n.day};
  if (readUnknownAsFirst) {
    if (d.month == 0) {
      d.month = 1;
      d.day = 1;
    } else if (d.day == 0) {
      d.day = 1;
    }
  }
  if (d.month == 0 || d.day == 0 || !IsValidDate(d.year, d.month, d.day)) return std::nullopt;
  if (!EraYearText(d.year, d.month, d.day)) return std::nullopt;
  return d;
}

std::string TypedDateEraLabel(const TypedDate& date, bool readUnknownAsFirst, bool fullTexts) {
  const std::optional<CalendarDate> d = LabelledDate(date, readUnknownAsFirst, fullTexts);
  if (!d) return kBlankLabel;
  const std::string label = *EraYearText(d->year, d->month, d->day);
  return FixShowa64(label.substr(1), d->month).insert(0, "(");
}

bool IsBlankEraLabel(std::string_view label) { return label == kBlankLabel; }

void StepTypedDate(TypedDate& date, DatePart part, int step, bool readUnknownAsFirst) {
  switch (part) {
    case DatePart::kYear:
      StepYear(date, step);
      return;
    case DatePart::kMonth: {
      const bool hadDate = HasDate(date, readUnknownAsFirst);
      StepMonth(date, step);
      if (hadDate && !HasDate(date, readUnknownAsFirst)) {
        const std::string dayBefore = date.day;
        StepDayDown(date, readUnknownAsFirst);
        if (!HasDate(date, readUnknownAsFirst)) date.day = dayBefore;
      }
      return;
    }
    case DatePart::kDay:
      if (step > 0) {
        StepDayUp(date, readUnknownAsFirst);
      } else {
        StepDayDown(date, readUnknownAsFirst);
      }
      return;
  }
}

std::optional<CalendarDate> ReadStoredDate(const TypedDate& date) {
  const Numbers n = Read(date);
  if (!n.year || !n.month || !n.day) return std::nullopt;
  const CalendarDate d{*n.year, *n.month, *n.day};
  if (d.year < 0 || d.year > 65535 || d.month < 0 || d.month > 255 || d.day < 0 || d.day > 255) {
    return std::nullopt;
  }
  if (d.month != 0 && d.day != 0 && !IsValidDate(d.year, d.month, d.day)) return std::nullopt;
  return d;
}

}  // namespace sorvi
