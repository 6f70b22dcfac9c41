/*
 * Tests the readers that turn header values from KIF and similar game records into fields:
 * handicap names and codes, player names with server ratings, dates, time limits, break times,
 * tournament names and per-move time fields. Each test runs a table of inputs through one reader
 * and checks the result, including what comes back for forms the reader does not accept.
 * Unrecognised handicap names and codes fall back to the even game, and unreadable dates give an
 * all-zero date text.
 */
#include "interchange/value_readers.h"

#include <gtest/gtest.h>

#include "model/pieces.h"

namespace sorvi {
namespace {

TEST(HandicapFromName, ReadsEveryNameThisProgramWrites) {
  // The KIF writer puts HandicapName after "手合割："; every one must read back,
  // including the two nine-piece handicaps whose names are longer than eight bytes.
  for (int i = 0; i < kHandicapCount; ++i) {
    // The full-width space after the name must not stop the match.
    EXPECT_EQ(HandicapFromName(HandicapName(i) + "　"), HandicapCodeOf(i)) << i;
  }
}

TEST(HandicapFromName, ReadsOtherProgramsWordings) {
  const struct {
    const char* value;
    char code;
  } kCases[] = {
      {"平手", '0'},           {"香落ち", '1'},   {"香　落", '1'},   {"右香落ち", 'Y'},
      {"角落ち", '2'},         {"飛車落ち", '3'}, {"飛香落ち", '4'}, {"飛車香落ち", '4'},
      {"二枚落ち", '5'},       {"四枚落ち", '6'}, {"六枚落ち", '7'}, {"八枚落ち", '8'},
      {"十枚落ち", '9'},       {"裸　玉", 'X'},   {"歩三兵", 'Z'},   {"九枚落ち", 'A'},
      {"九枚(右金)落ち", 'B'}, {"九枚", '0'},     {"その他", '0'},   {"", '0'},
  };
  // "九枚" alone, "その他" and the empty string all read as the even game '0'; only the full nine-piece
  // wordings give 'A' or 'B'.
  for (const auto& c : kCases) EXPECT_EQ(HandicapFromName(c.value), c.code) << c.value;
}

// Letter codes are accepted in either case, as 'x', 'z' and 'b' show; codes with no handicap, such
// as 'C' or a space, give index 0.
TEST(HandicapIndexOf, MapsCodesAndRejectsOthers) {
  EXPECT_EQ(HandicapIndexOf('0'), 0);
  EXPECT_EQ(HandicapIndexOf('9'), 9);
  EXPECT_EQ(HandicapIndexOf('x'), 10);
  EXPECT_EQ(HandicapIndexOf('Y'), 11);
  EXPECT_EQ(HandicapIndexOf('z'), 12);
  EXPECT_EQ(HandicapIndexOf('A'), 13);
  EXPECT_EQ(HandicapIndexOf('b'), 14);
  EXPECT_EQ(HandicapIndexOf('C'), 0);
  EXPECT_EQ(HandicapIndexOf(' '), 0);
}

TEST(ParsePlayerField, ReadsNamesAndServerRatings) {
  // Spaces on both sides of the name are trimmed, and without ",R:" no rating is set.
  PlayerField plain = ParsePlayerField("  羽生善治 ");
  EXPECT_EQ(plain.name, "羽生善治");
  EXPECT_FALSE(plain.rating.has_value());

  PlayerField rated = ParsePlayerField("guest ,R:1850");
  EXPECT_EQ(rated.name, "\"guest");
  EXPECT_EQ(rated.rating, 1850);

  // A rating that is not a number still gives a rating, with the value 0.
  PlayerField badRating = ParsePlayerField("guest,R:abc");
  EXPECT_EQ(badRating.rating, 0);
}

// Every accepted form comes out as "YYYY-MM-DD hh:mm:00", with seconds always dropped; a two-digit
// year below 70 goes to the 2000s (69 gives 2069) and 70 or above to the 1900s (70 gives 1970).
TEST(NormalizeDateTime, ReadsTheDateFormsOfOtherPrograms) {
  const struct {
    const char* in;
    const char* out;
  } kCases[] = {
      {"1999/07/15(木) 19:07:12", "1999-07-15 19:07:00"},
      {"98/4/5 10:3", "1998-04-05 10:03:00"},
      {"69/1/1", "2069-01-01 00:00:00"},
      {"70/12/31", "1970-12-31 00:00:00"},
      {"2010/01/02", "2010-01-02 00:00:00"},
      {" 2021/3/9 8:05:59 ", "2021-03-09 08:05:00"},
      {"平成10年4月5日", "0000-00-00 00:00:00"},
      {"2021-01-01 10:00:00", "0000-00-00 00:00:00"},
      {"", "0000-00-00 00:00:00"},
      {"12345/1/1", "0000-00-00 00:00:00"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NormalizeDateTime(c.in), c.out) << c.in;
}

// Only a limit shared by both players ("各…") is read; separate limits for each side leave the
// hours empty.
TEST(ReadTimeLimit, ReadsSharedLimitsOnly) {
  ReaderHeader h;
  ReadTimeLimit("各5時間", h);
  EXPECT_EQ(h.limitHours, "5");
  EXPECT_EQ(h.limitMinutes, "");
  ReadTimeLimit("各10時間30分", h);
  EXPECT_EQ(h.limitHours, "10");
  EXPECT_EQ(h.limitMinutes, "30");

  ReaderHeader separate;
  ReadTimeLimit("先手3時間 後手2時間", separate);
  EXPECT_EQ(separate.limitHours, "");
}

TEST(ReadBreakLine, SplitsStartAndEndTimes) {
  ReaderHeader h;
  // The flag picks the slot: false fills the first four break fields, true the last four, each as
  // start hour, start minute, end hour and end minute.
  ReadBreakLine("昼食休憩：12:10～12:50", false, h);
  ReadBreakLine("夕休：18:00～18:40", true, h);
  const std::array<std::string, 8> expected = {"12", "10", "12", "50", "18", "00", "18", "40"};
  EXPECT_EQ(h.breaks, expected);
}

// The name splits at an ASCII or a full-width slash, and spaces are removed from the sub-name, so
// "第 2 局" becomes "第2局".
TEST(ReadTournament, SplitsSubNameAtEitherSlash) {
  const struct {
    const char* value;
    const char* name;
    const char* sub;
  } kCases[] = {
      {"名人戦/第1局", "名人戦", "第1局"},
      {"竜王戦／第 2 局", "竜王戦", "第2局"},
      {"名人戦", "名人戦", ""},
      {"将棋倶楽部/レーティング対局室", "将棋倶楽部", "レーティング対局"},
  };
  for (const auto& c : kCases) {
    ReaderHeader h;
    ReadTournament(c.value, h);
    EXPECT_EQ(h.tournament, c.name) << c.value;
    EXPECT_EQ(h.subTournament, c.sub) << c.value;
  }
}

TEST(TimeFields, ReadMinutesSecondsAndHours) {
  // Reading stops at the slash: " 1:05" gives 1*60+5 = 65 seconds, and minutes may run past 59.
  EXPECT_EQ(ReadMinutesSeconds(" 1:05/00:01:05)"), 65);
  EXPECT_EQ(ReadMinutesSeconds("123:45/"), 123 * 60 + 45);
  EXPECT_EQ(ReadMinutesSeconds(""), 0);
  EXPECT_EQ(ReadHoursMinutesSeconds(" 0:01:30)"), 90);
  // 25 hours is 90000 seconds, more than 16 bits hold, so the result is held at 65535.
  EXPECT_EQ(ReadHoursMinutesSeconds("25:00:00"), 65535);  // 16-bit seconds

  const std::string line = "   1 ７六歩(77)   ( 0:16/00:00:16)";
  ASSERT_NE(FindTimeField(line), std::string::npos);
  // The six characters from the found position hold the minutes-seconds part " 0:16/", which reads
  // as 16 seconds.
  EXPECT_EQ(ReadMinutesSeconds(std::string_view(line).substr(FindTimeField(line), 6)), 16);
  EXPECT_EQ(FindTimeField("   1 ７六歩 (77)"), std::string::npos);
}

}  // namespace
}  // namespace sorvi
