/*
 * Tests dates typed as text in three fields. TypedDateEraLabel reads the fields to build the era
 * label. StepTypedDate changes one field for a spin button, and ReadStoredDate checks the fields
 * on OK before turning them into numbers. All three read the same TypedDate text, so empty,
 * one-digit and 00 fields are covered in each.
 */
#include "listsearch/typed_date.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

TEST(TypedDate, EraLabel) {
  struct Case {
    TypedDate date;
    bool wareki;
    bool fullTexts;
    const char* label;
  } cases[] = {
      {{"1993", "05", "01"}, false, false, "(平成05年)"},
      {{"2019", "04", "30"}, false, false, "(平成31年)"},
      {{"2019", "05", "01"}, false, false, "(令和01年)"},
      {{"1989", "01", "07"}, false, false, "(昭和64年)"},
      {{"1989", "01", "08"}, false, false, "(平成01年)"},
      {{"2000", "00", "00"}, false, false, "(　　  　)"},  // unknown month
      {{"2000", "03", "0"}, false, false, "(　　  　)"},   // "0" reads as 00
      {{"2019", "00", "00"}, true, false, "(平成31年)"},    // read as 2019/01/01
      {{"2019", "05", "00"}, true, false, "(令和01年)"},
      {{"2001", "02", "29"}, false, false, "(　　  　)"},
      {{"1850", "01", "01"}, false, false, "(　　  　)"},  // before any era
      {{"", "01", "01"}, false, false, "(　　  　)"},
      {{"2001", "2", "03"}, false, false, "(平成13年)"},
      {{"2001", "2", "03"}, false, true, "(　　  　)"},  // the detailed dialog wants 4/2/2
  };
  // The era changes on its first day: 1989/01/07 is 昭和64 and 01/08 is 平成01, and 2019/04/30 is 平成31
  // while 05/01 is 令和01. The wareki flag reads a 00 month or day as 01, so 2019/00/00 becomes
  // 2019/01/01 and gives 平成31. Without it, unknown parts, dates that do not exist and years before
  // any era give the blank label. fullTexts requires 4, 2 and 2 digits, so month "2" is refused.
  for (const Case& c : cases) {
    EXPECT_EQ(TypedDateEraLabel(c.date, c.wareki, c.fullTexts), c.label)
        << c.date.year << "/" << c.date.month << "/" << c.date.day;
  }
}

TEST(TypedDate, SpinButtons) {
  struct Case {
    TypedDate before;
    DatePart part;
    int step;
    TypedDate after;
  } cases[] = {
      {{"2000", "01", "01"}, DatePart::kYear, +1, {"2001", "01", "01"}},
      {{"9999", "01", "01"}, DatePart::kYear, +1, {"1900", "01", "01"}},
      {{"", "01", "01"}, DatePart::kYear, +1, {"1900", "01", "01"}},
      {{"0001", "01", "01"}, DatePart::kYear, -1, {"2000", "01", "01"}},
      {{"", "01", "01"}, DatePart::kYear, -1, {"2000", "01", "01"}},
      {{"2000", "12", "01"}, DatePart::kMonth, +1, {"2000", "01", "01"}},
      {{"2000", "", "01"}, DatePart::kMonth, +1, {"2000", "01", "01"}},
      {{"2000", "01", "01"}, DatePart::kMonth, -1, {"2000", "12", "01"}},
      {{"2000", "15", "01"}, DatePart::kMonth, -1, {"2000", "12", "01"}},
      // A month step into a shorter month takes the day to that month's last day.
      {{"2004", "03", "31"}, DatePart::kMonth, -1, {"2004", "02", "29"}},
      {{"2003", "03", "31"}, DatePart::kMonth, -1, {"2003", "02", "28"}},
      {{"2003", "05", "31"}, DatePart::kMonth, -1, {"2003", "04", "30"}},
      {{"2003", "04", "30"}, DatePart::kDay, +1, {"2003", "04", "01"}},
      {{"2003", "04", "31"}, DatePart::kDay, +1, {"2003", "04", "01"}},
      {{"2003", "00", "05"}, DatePart::kDay, +1, {"2003", "00", "06"}},  // no date shown
      {{"2003", "04", ""}, DatePart::kDay, +1, {"2003", "04", "01"}},
      {{"2003", "02", "01"}, DatePart::kDay, -1, {"2003", "02", "28"}},
      {{"2003", "02", ""}, DatePart::kDay, -1, {"2003", "02", "31"}},
      {{"2003", "00", "01"}, DatePart::kDay, -1, {"2003", "00", "31"}},
  };
  // Empty years step to 1900 going up and to 2000 going down, and an empty or out-of-range month
  // steps to 01 or 12. Days wrap within the month's length, and month 00 allows 31 days. An empty
  // day stepped down gives 31 even in February.
  for (const Case& c : cases) {
    TypedDate date = c.before;
    StepTypedDate(date, c.part, c.step, false);
    EXPECT_EQ(date.year + "/" + date.month + "/" + date.day,
              c.after.year + "/" + c.after.month + "/" + c.after.day)
        << c.before.year << "/" << c.before.month << "/" << c.before.day << " part "
        << static_cast<int>(c.part) << " step " << c.step;
  }
}

TEST(TypedDate, StoredDateOnOk) {
  EXPECT_TRUE(ReadStoredDate({"2000", "00", "00"}));
  EXPECT_TRUE(ReadStoredDate({"2000", "02", "00"}));
  EXPECT_TRUE(ReadStoredDate({"2004", "02", "29"}));
  EXPECT_FALSE(ReadStoredDate({"2001", "02", "29"}));
  EXPECT_FALSE(ReadStoredDate({"2001", "13", "01"}));
  EXPECT_FALSE(ReadStoredDate({"2001", "", "01"}));
  EXPECT_FALSE(ReadStoredDate({"20a1", "01", "01"}));
  EXPECT_FALSE(ReadStoredDate({"70000", "00", "00"}));
  EXPECT_FALSE(ReadStoredDate({"2000", "300", "00"}));
  const auto date = ReadStoredDate({"1999", "12", "31"});
  ASSERT_TRUE(date);
  // A 00 month or day is accepted as unknown, and February 29 only in leap years. Non-digits, an
  // empty month and fields with too many digits are refused. The returned numbers combine as year
  // * 10000 + month * 100 + day, so 1999/12/31 gives 19991231.
  EXPECT_EQ(date->year * 10000 + date->month * 100 + date->day, 19991231);
}

}  // namespace
}  // namespace sorvi
