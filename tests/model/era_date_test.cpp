/*
 * Checks the era-date conversions against fixed dates and a day-by-day sweep. EraDateText turns a
 * Gregorian date into era name, era year of at least two digits, month and day, and gives nullopt
 * for an impossible date or one before the first era; EraOf and EraYearText give the same lookup
 * in other shapes. The three CorrectHeisei functions rewrite text that keeps Heisei past its end,
 * and the sweep checks them against EraDateText itself. FixShowa64 and the stored-date functions
 * handle texts and stored dates whose month or day may be 00.
 */
#include "model/era_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "model/text_helpers.h"

namespace sorvi {
namespace {

// One expected conversion; text is nullopt where the date does not exist or falls before the first
// era.
struct DateCase {
  int year, month, day;
  std::optional<std::string> text;
};

// Each pair is the last day of one era and the first of the next, so an off-by-one day in the era
// table shows up as a wrong name. The era year is the year minus the era's first year plus one:
// 2021 in Reiwa, which began in 2019, gives 03. 1900 is not a leap year but 2000 is.
TEST(EraDateTest, EraChangesOnBothSidesOfEachBoundary) {
  const DateCase cases[] = {
      {1868, 1, 1, "明治01/01/01"},   {1868, 10, 23, "明治01/10/23"},
      {1912, 7, 29, "明治45/07/29"},  {1912, 7, 30, "大正01/07/30"},
      {1926, 12, 24, "大正15/12/24"}, {1926, 12, 25, "昭和01/12/25"},
      {1989, 1, 7, "昭和64/01/07"},   {1989, 1, 8, "平成01/01/08"},
      {2019, 4, 30, "平成31/04/30"},  {2019, 5, 1, "令和01/05/01"},
      {2021, 1, 15, "令和03/01/15"},  {2020, 2, 29, "令和02/02/29"},
      {1867, 12, 31, std::nullopt},  // before the first era
      {2019, 2, 29, std::nullopt},    {1900, 2, 29, std::nullopt},
      {2000, 2, 29, "平成12/02/29"},  {2019, 13, 1, std::nullopt},
      {2019, 0, 1, std::nullopt},     {2019, 4, 31, std::nullopt},
      {2117, 12, 31, "令和99/12/31"}, {2118, 1, 1, "令和100/01/01"},  // the year keeps all digits
      {3018, 6, 1, "令和1000/06/01"},
  };
  for (const DateCase& c : cases) {
    // The streamed date tells which row failed, since the table has no labels.
    EXPECT_EQ(EraDateText(c.year, c.month, c.day), c.text)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

// Reiwa began on 2019-05-01, so that day is its year 1; EraNameAndYear joins the name with the
// zero-padded year.
TEST(EraDateTest, EraOfGivesNameInitialAndYear) {
  const auto era = EraOf(2019, 5, 1);
  ASSERT_TRUE(era);
  EXPECT_EQ(era->name, "令和");
  EXPECT_EQ(era->initial, "令");
  EXPECT_EQ(era->year, 1);
  EXPECT_EQ(EraNameAndYear(*era), "令和01");
}

// The label wraps era name, year and 年 in parentheses, keeps a three-digit year whole, and is
// nullopt for a day that does not exist.
TEST(EraDateTest, EraYearLabel) {
  EXPECT_EQ(EraYearText(2019, 5, 1), "(令和01年)");
  EXPECT_EQ(EraYearText(2019, 4, 30), "(平成31年)");
  EXPECT_EQ(EraYearText(1989, 3, 1), "(平成01年)");
  EXPECT_EQ(EraYearText(1926, 12, 25), "(昭和01年)");
  EXPECT_EQ(EraYearText(2019, 2, 30), std::nullopt);
  EXPECT_EQ(EraYearText(2118, 1, 1), "(令和100年)");
}

using Correction = std::string (*)(std::string_view);

// Each correction rewrites only text in its own shape whose Heisei date is on or after 05/01 of
// year 31; the Reiwa year is the Heisei year minus 30, so 平成33 becomes 令和03 and 平45 becomes 令15.
TEST(EraDateTest, HeiseiCorrectionsOfEachShape) {
  struct Case {
    Correction correct;
    std::string_view in;
    std::string_view out;
  };
  const Case cases[] = {
      {CorrectHeiseiSlash, "平成31/04/30", "平成31/04/30"},
      {CorrectHeiseiSlash, "平成31/05/01", "令和01/05/01"},
      {CorrectHeiseiSlash, "平成33/01/15", "令和03/01/15"},
      {CorrectHeiseiSlash, "平成30/12/31", "平成30/12/31"},
      {CorrectHeiseiSlash, "平成01/05/01", "平成01/05/01"},
      {CorrectHeiseiSlash, "昭和63/05/01", "昭和63/05/01"},  // not Heisei
      {CorrectHeiseiSlash, "令和01/05/01", "令和01/05/01"},
      {CorrectHeiseiSlash, "平成31", "平成31"},                      // too short to judge
      {CorrectHeiseiSlash, "平成31年05月01日", "平成31年05月01日"},  // other shape
      {CorrectHeiseiShort, "平310430", "平310430"},
      {CorrectHeiseiShort, "平310501", "令010501"},
      {CorrectHeiseiShort, "平451231", "令151231"},
      {CorrectHeiseiShort, "平成31/05/01", "平成31/05/01"},
      {CorrectHeiseiKanji, "平成31年04月30日", "平成31年04月30日"},
      {CorrectHeiseiKanji, "平成31年05月01日", "令和01年05月01日"},
      {CorrectHeiseiKanji, "平成40年10月10日", "令和10年10月10日"},
      {CorrectHeiseiKanji, "平成31/05/01", "平成31/05/01"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.correct(c.in), c.out) << c.in;
}

// A calendar that knows no era after Heisei writes every date from 1989-01-08 as Heisei;
// each correction must turn that text into what EraDateText computes, day by day.
TEST(EraDateTest, CorrectionsAgreeWithComputedEraEveryDay) {
  // The sweep runs well into Reiwa so that many Reiwa years are checked, not just the changeover.
  for (int year = 1989; year <= 2035; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        // Skips impossible days such as 02-30, and the January 1989 days before the 8th, which are
        // still Showa.
        if (!IsValidDate(year, month, day) || (year == 1989 && month == 1 && day < 8)) continue;
        // The Heisei year is the year minus 1988, so 2035 gives 47; every year here stays two
        // digits, which the fixed byte offsets below rely on.
        const std::string heiseiYear = ZeroPad(year - 1988, 2);
        const std::string mm = ZeroPad(month, 2);
        const std::string dd = ZeroPad(day, 2);
        // Only valid dates from 1989-01-08 on reach this line, so the optional always holds a
        // value.
        const std::string expected = *EraDateText(year, month, day);
        // The offsets count two bytes per kanji in the literals' encoding: bytes 0 to 5 are the
        // era name and two-digit year, bytes 0 to 1 the era's first character and bytes 4 to 5 the
        // year digits.
        const std::string nameAndYear = expected.substr(0, 6);
        ASSERT_EQ(CorrectHeiseiSlash("平成" + heiseiYear + "/" + mm + "/" + dd), expected);
        ASSERT_EQ(CorrectHeiseiKanji("平成" + heiseiYear + "年" + mm + "月" + dd + "日"),
                  nameAndYear + "年" + mm + "月" + dd + "日");
        // The short shape keeps one era character and no separators: 平 + 31 + 0501 must become 令 +
        // 01 + 0501.
        ASSERT_EQ(CorrectHeiseiShort("平" + heiseiYear + mm + dd),
                  expected.substr(0, 2) + expected.substr(4, 2) + mm + dd);
        // Already correct texts stay as they are.
        ASSERT_EQ(CorrectHeiseiSlash(expected), expected);
      }
    }
  }
}

// Heisei began on 1989-01-08, so a Showa 64 text with a month of 2 or more becomes Heisei 01, in
// the full or the one-character name; month 1 and other Showa years stay as they are.
TEST(EraDateTest, Showa64AfterJanuaryIsHeisei01) {
  EXPECT_EQ(FixShowa64("昭和64/02/01", 2), "平成01/02/01");
  EXPECT_EQ(FixShowa64("昭和64", 12), "平成01");
  EXPECT_EQ(FixShowa64("昭64", 3), "平01");
  EXPECT_EQ(FixShowa64("昭和64/01/07", 1), "昭和64/01/07");
  EXPECT_EQ(FixShowa64("昭和63/05/01", 5), "昭和63/05/01");
}

// With readUnknownAsFirst a stored 00 month or day picks its era as if it were 01, while the
// output keeps the stored 00 digits; without it such dates give nullopt. One-digit fields are
// padded, as 2019/4/3 shows.
TEST(EraDateTest, StoredDatesWithUnknownMonthOrDay) {
  struct Case {
    std::string_view stored;
    bool readUnknownAsFirst;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"2019/05/01", false, "令和01/05/01"},
      {"2019/05/00", false, std::nullopt},
      {"2019/05/00", true, "令和01/05/00"},  // era of 2019-05-01, stored digits kept
      {"2019/00/15", true, "平成31/00/15"},  // month 00 reads as 01/01
      {"1989/00/00", true, "昭和64/00/00"},
      {"1989/01/00", true, "昭和64/01/00"},
      {"2019/4/3", false, "平成31/04/03"},
      {"//", true, std::nullopt},  // an empty date is never converted
      {"", true, std::nullopt},
      {"2019/02/30", true, std::nullopt},
      {"1850/01/01", true, std::nullopt},
      {"20a9/01/01", true, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EraDateTextForStored(c.stored, c.readUnknownAsFirst), c.text)
        << c.stored << " / " << c.readUnknownAsFirst;
  }
}

TEST(EraDateTest, EraOfStoredDateReadsUnknownsAsFirst) {
  // Without reading unknowns as first, a zero month gives no era at all.
  EXPECT_FALSE(EraOfStoredDate(2019, 0, 10, false));
  // Month 00 reads as 01/01 even with a known day: 1989-01-01 (昭和), not 1989-01-10 (平成).
  const auto era = EraOfStoredDate(1989, 0, 10, true);
  ASSERT_TRUE(era);
  EXPECT_EQ(EraNameAndYear(*era), "昭和64");
  // A zero day in May 2019 reads as 05-01, the first day of Reiwa.
  EXPECT_EQ(EraNameAndYear(*EraOfStoredDate(2019, 5, 0, true)), "令和01");
}

}  // namespace
}  // namespace sorvi
