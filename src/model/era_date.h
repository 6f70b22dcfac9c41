// Japanese era dates, computed from the date itself and independent of the locale.
//
// Eras: 明治 from 1868 (the whole of 1868 counts, as the era was dated back to
// New Year), 大正 from 1912-07-30, 昭和 from 1926-12-25, 平成 from 1989-01-08,
// 令和 from 2019-05-01. Dates before 1868 have no era.
//
// The Correct* routines mend era texts written by programs that only knew 平成 and
// kept counting its years past April 2019. All texts are Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvi {

struct EraYear {
  std::string name;     // "平成"
  std::string initial;  // "平"
  int year = 0;         // 1 in the first year of the era
};

bool IsValidDate(int year, int month, int day);  // Gregorian, year 1..9999

// nullopt for an invalid date or a date before 1868.
std::optional<EraYear> EraOf(int year, int month, int day);

// Era name and era year of at least two digits, the "gggee" form: "令和01", "令和100".
std::string EraNameAndYear(const EraYear& era);

// The "gggee/mm/dd" form: EraDateText(2019, 4, 30) == "平成31/04/30".
std::optional<std::string> EraDateText(int year, int month, int day);

// The era label of a date: "(令和01年)".
std::optional<std::string> EraYearText(int year, int month, int day);

// "平" + YY + MM + DD: "平310501" -> "令010501".
std::string CorrectHeiseiShort(std::string_view text);
// "平成" + YY + "/" + MM + "/" + DD: "平成31/05/01" -> "令和01/05/01".
std::string CorrectHeiseiSlash(std::string_view text);
// "平成" + YY + "年" + MM + "月" + DD + "日": "平成32年01月15日" -> "令和02年01月15日".
std::string CorrectHeiseiKanji(std::string_view text);

// A text starting with "昭和64" (or the initial form "昭64") whose month is later than
// January gets "平成01" ("平01"): the first Heisei days written by the old calendar.
std::string FixShowa64(std::string_view eraText, int month);

// Stored dates may carry 00 as month or day. With readUnknownAsFirst (the WarekiDisp
// setting) a day 00 counts as 01 and a month 00 as 01/01 when finding the era; without
// it such a date has no era.
std::optional<EraYear> EraOfStoredDate(int year, int month, int day, bool readUnknownAsFirst);

// A stored "YYYY/MM/DD" text in "gggee/mm/dd" form keeping its own month and day digits
// ("2019/00/00" -> "平成31/00/00" when reading unknowns as 01). "//", an unreadable text
// and a date without an era give nullopt, so the caller shows the stored text.
std::optional<std::string> EraDateTextForStored(std::string_view dateText, bool readUnknownAsFirst);

}  // namespace sorvi
