// The detailed game information dialog as texts: what it shows for an extended record,
// what its OK stores and refuses (in order), and the values its labels fill in.
#include "listsearch/detail_info.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/text_helpers.h"

namespace sorvi {
namespace {

using F = DetailInfoField;

// Builds the index record whose date and sub-tournament code the dialog reads; each value is
// narrowed to 16 bits.
IndexRecord Shown(int year, int month, int day, int subCode = 0) {
  IndexRecord r;
  r.year = static_cast<std::uint16_t>(year);
  r.month = static_cast<std::uint16_t>(month);
  r.day = static_cast<std::uint16_t>(day);
  r.subTournament = static_cast<std::uint16_t>(subCode);
  return r;
}

// These texts pass every check, and the refusal tests break one field at a time from here. The
// dinner row is left empty, which is accepted and stored as zeros.
DetailInfoTexts ValidTexts() {
  DetailInfoTexts t;
  t.senteRank = "九段ＮＨＫ杯優勝";  // 16 bytes: split 8 + 8
  t.goteRank = "指定なし";
  t.tournamentDetail = "第16期竜王戦";
  t.venue = "東京将棋会館";
  t.start = {"2003", "12", "05", "10", "00"};
  t.end = {"2003", "12", "06", "18", "45"};
  t.lunch = {"12", "10", "13", "00"};
  t.sente = {"8", "0"};
  t.gote = {"5", "30"};
  t.recordKeeper = "記録 花子";
  t.remarks = "封じ手あり";
  return t;
}

// The shown name loses its leading half-width spaces but keeps its trailing full-width one, while
// tournament detail and venue lose full-width spaces too. Dates are zero-padded to two digits, and
// an end with year 0 shows as empty fields.
TEST(DetailInfo, ShowsTheExtendedRecord) {
  PlusIndexRecord plus;
  TextToField("  羽生　", plus.senteName);
  TextToField("森内", plus.goteName);
  SetSenteRank(plus, "初段");
  TextToField("王座戦　　", plus.tournamentDetail);
  TextToField("　東京", plus.venue);
  plus.startYear = 1999;
  plus.startMonthDayHourMinute = {4, 1, 9, 5};
  plus.lunchBreak = {12, 0, 0, 0};  // only the from-half is set
  plus.senteTimeLimit = 365;
  plus.goteTimeLimit = 0;

  const DetailInfoTexts t = MakeDetailInfoTexts(plus, Shown(2000, 1, 2), BuiltInRankChoices());
  EXPECT_EQ(t.senteName, "羽生　");
  EXPECT_EQ(t.goteName, "森内");
  EXPECT_EQ(t.senteRank, "初段");
  EXPECT_EQ(t.goteRank, "指定なし");
  EXPECT_EQ(t.tournamentDetail, "王座戦");
  EXPECT_EQ(t.venue, "東京");
  EXPECT_EQ(t.start.year + t.start.month + t.start.day + t.start.hour + t.start.minute,
            "199904010905");
  EXPECT_EQ(t.end.year + t.end.month + t.end.day + t.end.hour + t.end.minute, "");
  // The lunch from-half shows 12:00 with its zero minute padded, but the to-half, hour and minute
  // both 0, shows empty.
  EXPECT_EQ(t.lunch.fromHour + ":" + t.lunch.fromMinute, "12:00");
  EXPECT_EQ(t.lunch.toHour + t.lunch.toMinute, "");
  EXPECT_EQ(t.dinner.fromHour + t.dinner.fromMinute + t.dinner.toHour + t.dinner.toMinute, "");
  // A limit stored in minutes shows as hours and minutes: 365 gives 6 and 5, and 0 gives 0 and 0
  // rather than empty.
  EXPECT_EQ(t.sente.hours + "/" + t.sente.minutes, "6/5");
  EXPECT_EQ(t.gote.hours + "/" + t.gote.minutes, "0/0");
}

// A stored rank is matched against each list item with that item's full-width spaces trimmed, and
// a match shows the item itself. An empty rank shows the first choice.
TEST(DetailInfo, StoredRankShowsAsItsChoice) {
  const std::vector<std::string> choices{"指定なし", "初段　", "名人"};
  const struct {
    const char* stored;
    const char* shown;
  } kCases[] = {
      {"初段", "初段　"},  // the list item, trimmed of full-width spaces, matches
      {"名人", "名人"},
      {"", "指定なし"},
      {"女流名人", "女流名人"},  // not in the list: stands as typed
  };
  for (const auto& c : kCases) {
    PlusIndexRecord plus;
    SetGoteRank(plus, c.stored);
    EXPECT_EQ(MakeDetailInfoTexts(plus, {}, choices).goteRank, c.shown) << c.stored;
  }
}

// The built-in list has 20 entries, with 指定なし first.
TEST(DetailInfo, BuiltInRanks) {
  const std::vector<std::string> ranks = BuiltInRankChoices();
  ASSERT_EQ(ranks.size(), 20u);
  EXPECT_EQ(ranks.front(), "指定なし");
  EXPECT_EQ(ranks[1], "九段");
  EXPECT_EQ(ranks[10], "１級");
  EXPECT_EQ(ranks.back(), "10級");
}

// With no start time stored, the start row takes the shown record's date at 00:00, so OK then
// stores that date. StoreDetailInfo returns no error on success.
TEST(DetailInfo, GameWithoutStartTimeStartsOnItsGameDate) {
  const PlusIndexRecord empty;
  DetailInfoTexts t = MakeDetailInfoTexts(empty, Shown(2003, 12, 5), BuiltInRankChoices());
  EXPECT_EQ(t.start.year + "/" + t.start.month + "/" + t.start.day, "2003/12/05");
  EXPECT_EQ(t.start.hour + ":" + t.start.minute, "00:00");

  PlusIndexRecord plus;
  // The empty end row leaves endYear at 0.
  ASSERT_FALSE(StoreDetailInfo(t, plus));
  EXPECT_EQ(plus.startYear, 2003);
  EXPECT_EQ(plus.startMonthDayHourMinute, (std::array<std::uint8_t, 4>{12, 5, 0, 0}));
  EXPECT_EQ(plus.endYear, 0);
}

// The rank's 16 bytes go 8 into each half, and the choice 指定なし stores an empty rank. Time limits
// are stored as minutes: 8 hours 0 gives 480.
TEST(DetailInfo, OkStoresEveryField) {
  PlusIndexRecord plus;
  SetGoteRank(plus, "八段");
  plus.senteRating = 1800;  // not the dialog's: kept
  ASSERT_FALSE(StoreDetailInfo(ValidTexts(), plus));

  EXPECT_EQ(BufferToText(plus.senteRank1), "九段ＮＨ");
  EXPECT_EQ(BufferToText(plus.senteRank2), "Ｋ杯優勝");
  EXPECT_EQ(GoteRank(plus), "");  // 指定なし clears both halves
  EXPECT_EQ(plus.goteRank1, (std::array<char, 8>{}));
  EXPECT_EQ(BufferToText(plus.tournamentDetail), "第16期竜王戦");
  EXPECT_EQ(BufferToText(plus.venue), "東京将棋会館");
  EXPECT_EQ(BufferToText(plus.recordKeeper), "記録 花子");
  EXPECT_EQ(BufferToText(plus.remarks), "封じ手あり");
  EXPECT_EQ(plus.startYear, 2003);
  EXPECT_EQ(plus.startMonthDayHourMinute, (std::array<std::uint8_t, 4>{12, 5, 10, 0}));
  EXPECT_EQ(plus.endYear, 2003);
  EXPECT_EQ(plus.endMonthDayHourMinute, (std::array<std::uint8_t, 4>{12, 6, 18, 45}));
  EXPECT_EQ(plus.lunchBreak, (std::array<std::uint8_t, 4>{12, 10, 13, 0}));
  EXPECT_EQ(plus.dinnerBreak, (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(plus.senteTimeLimit, 8 * 60);
  EXPECT_EQ(plus.goteTimeLimit, 5 * 60 + 30);
  EXPECT_EQ(plus.senteRating, 1800);
}

// A fully empty row stores zeros and overwrites what the record held. An empty number in a partly
// filled break or allowance counts as 0, so 3 hours with empty minutes stores 180.
TEST(DetailInfo, OkStoresRowsThatMayBeLeftEmpty) {
  DetailInfoTexts t = ValidTexts();
  t.senteRank = "　名人　";  // trimmed of full-width spaces before it is stored
  t.start = {};
  t.end = {};
  t.lunch = {"", "", "13", ""};
  t.sente = {"", "45"};
  t.gote = {"3", ""};
  PlusIndexRecord plus;
  plus.startYear = 1990;
  plus.startMonthDayHourMinute = {1, 2, 3, 4};
  ASSERT_FALSE(StoreDetailInfo(t, plus));
  EXPECT_EQ(SenteRank(plus), "名人");
  EXPECT_EQ(plus.startYear, 0);
  EXPECT_EQ(plus.startMonthDayHourMinute, (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(plus.lunchBreak, (std::array<std::uint8_t, 4>{0, 0, 13, 0}));
  EXPECT_EQ(plus.senteTimeLimit, 45);
  EXPECT_EQ(plus.goteTimeLimit, 180);
}

// All faults at once: OK names them one by one in the dialog's order, each with its
// field, and stores nothing until the last is mended.
TEST(DetailInfo, RefusalsComeInTheDialogsOrder) {
  const DetailInfoTexts valid = ValidTexts();
  DetailInfoTexts t = valid;
  // This rank is 17 bytes, one past the 16 of eight full-width characters. Each text below is one
  // byte over its limit, and each time row has one bad value.
  t.senteRank = "九段ＮＨＫ杯優勝a";
  t.goteRank = "女流王将ＮＨＫ杯優";  // 18 bytes
  t.tournamentDetail = std::string(21, 'a');
  t.venue = std::string(21, 'b');
  t.recordKeeper = std::string(21, 'c');
  t.remarks = std::string(41, 'd');
  t.start.day = "";
  t.end.hour = "24";
  t.lunch.fromMinute = "60";
  t.dinner.toHour = "24";
  t.sente.minutes = "60";
  t.gote.minutes = "75";

  // Each step gives the refusal OK must report next, the field it focuses, and how to mend that
  // fault. Dates and breaks focus their first field, and the allowances focus the minutes that are
  // wrong.
  const struct {
    const char* message;
    F focus;
    std::function<void(DetailInfoTexts&)> mend;
  } kOrder[] = {
      {"\r段級位は全角８文字以内で入力して下さい。", F::kSenteRank,
       [&](DetailInfoTexts& x) { x.senteRank = valid.senteRank; }},
      {"\r段級位は全角８文字以内で入力して下さい。", F::kGoteRank,
       [&](DetailInfoTexts& x) { x.goteRank = valid.goteRank; }},
      {"\r棋戦名(詳細)は全角10文字以内で入力して下さい。", F::kTournamentDetail,
       [&](DetailInfoTexts& x) { x.tournamentDetail = valid.tournamentDetail; }},
      {"\r対局場所は全角10文字以内で入力して下さい。", F::kVenue,
       [&](DetailInfoTexts& x) { x.venue = valid.venue; }},
      {"\r記録係は全角10文字以内で入力して下さい。", F::kRecordKeeper,
       [&](DetailInfoTexts& x) { x.recordKeeper = valid.recordKeeper; }},
      {"\r備考は全角20文字以内で入力して下さい。", F::kRemarks,
       [&](DetailInfoTexts& x) { x.remarks = valid.remarks; }},
      {"\r対局開始日時が正しくありません。", F::kStartYear,
       [&](DetailInfoTexts& x) { x.start = valid.start; }},
      {"\r対局終了日時が正しくありません。", F::kEndYear,
       [&](DetailInfoTexts& x) { x.end = valid.end; }},
      {"\r昼休の時分が正しくありません。", F::kLunchFromHour,
       [&](DetailInfoTexts& x) { x.lunch = valid.lunch; }},
      {"\r夕休の時分が正しくありません。", F::kDinnerFromHour,
       [&](DetailInfoTexts& x) { x.dinner = valid.dinner; }},
      {"\r先手持時間が正しくありません。", F::kSenteMinutes,
       [&](DetailInfoTexts& x) { x.sente = valid.sente; }},
      {"\r後手持時間が正しくありません。", F::kGoteMinutes,
       [&](DetailInfoTexts& x) { x.gote = valid.gote; }},
  };
  const PlusIndexRecord before;
  // Each round checks that only the earliest remaining fault is named and compares the record with
  // a default-built one, then mends that fault for the next round.
  for (const auto& step : kOrder) {
    PlusIndexRecord plus;
    const std::optional<DetailInfoError> error = StoreDetailInfo(t, plus);
    ASSERT_TRUE(error) << step.message;
    EXPECT_EQ(error->message, step.message);
    EXPECT_EQ(error->focus, step.focus) << step.message;
    EXPECT_EQ(plus, before) << step.message;
    step.mend(t);
  }
  // With all twelve faults mended, OK succeeds.
  PlusIndexRecord plus;
  EXPECT_FALSE(StoreDetailInfo(t, plus));
}

TEST(DetailInfo, RefusedRows) {
  const char* const kStart = "\r対局開始日時が正しくありません。";
  const char* const kLunch = "\r昼休の時分が正しくありません。";
  const char* const kGote = "\r後手持時間が正しくありません。";
  const struct {
    const char* name;
    std::function<void(DetailInfoTexts&)> change;
    const char* message;  // nullptr: accepted
    F focus;
  } kCases[] = {
      {"start day empty, hour filled", [](DetailInfoTexts& t) { t.start.day = ""; }, kStart,
       F::kStartYear},
      {"start month 13", [](DetailInfoTexts& t) { t.start.month = "13"; }, kStart, F::kStartYear},
      {"start day 32", [](DetailInfoTexts& t) { t.start.day = "32"; }, kStart, F::kStartYear},
      {"start minute 60", [](DetailInfoTexts& t) { t.start.minute = "60"; }, kStart, F::kStartYear},
      {"start year no number", [](DetailInfoTexts& t) { t.start.year = "20x3"; }, kStart,
       F::kStartYear},
      {"start day 31 in a 30-day month",
       [](DetailInfoTexts& t) {
         // The day is not checked against the month: November 31 is accepted.
         t.start = {"2003", "11", "31", "10", "00"};
       },
       nullptr, F::kStartYear},
      {"lunch hour 23:59",
       [](DetailInfoTexts& t) {
         // A break with only its from-half filled is accepted, and 23:59 is within range.
         t.lunch = {"23", "59", "", ""};
       },
       nullptr, F::kLunchFromHour},
      {"lunch to-hour 24", [](DetailInfoTexts& t) { t.lunch.toHour = "24"; }, kLunch,
       F::kLunchFromHour},
      {"lunch minute no number", [](DetailInfoTexts& t) { t.lunch.toMinute = "-1"; }, kLunch,
       F::kLunchFromHour},
      {"gote hours beyond the field",
       [](DetailInfoTexts& t) {
         // 1093 hours are 65580 minutes and are refused with the hours field focused, while 1092
         // hours 15 minutes below, 65535 minutes, are accepted.
         t.gote = {"1093", "0"};
       },
       kGote, F::kGoteHours},
      {"gote hours at the field's end",
       [](DetailInfoTexts& t) {
         t.gote = {"1092", "15"};
       },
       nullptr, F::kGoteHours},
  };
  for (const auto& c : kCases) {
    DetailInfoTexts t = ValidTexts();
    c.change(t);
    PlusIndexRecord plus;
    const std::optional<DetailInfoError> error = StoreDetailInfo(t, plus);
    // A nullptr message means the change must be accepted. gtest evaluates a streamed message only
    // when the expectation fails, so error is dereferenced only when present.
    if (c.message == nullptr) {
      EXPECT_FALSE(error) << c.name << ": " << error->message;
      continue;
    }
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->message, c.message) << c.name;
    EXPECT_EQ(error->focus, c.focus) << c.name;
  }
}

TEST(DetailInfo, TermOfTheTitleMatches) {
  const struct {
    const char* name;
    const char* year;
    const char* month;
    int subCode;
    const char* filled;
  } kCases[] = {
      {"竜王戦", "2003", "12", 2, "第17期竜王戦"},  // December preliminaries: next term
      {"竜王戦", "2003", "12", 1, "第16期竜王戦"},  // the final of this term
      {"竜王戦", "2003", "11", 2, "第16期竜王戦"},
      {"竜王戦", "1987", "05", 2, "第??期竜王戦"},  // term 0
      {"竜王戦", "", "05", 2, "第??期竜王戦"},
      {"名人戦", "2003", "04", 0, "第61期名人戦"},
      {"順位戦", "2003", "03", 0, "第61期順位戦"},  // the season that began last year
      {"順位戦", "2003", "04", 0, "第62期順位戦"},
      {"順位戦", "2003", "", 0, "第62期順位戦"},
      {"順位戦", "x", "04", 0, "第??期順位戦"},
      {"第5期竜王戦", "2003", "12", 2, "第5期竜王戦"},  // only the bare title's name
      {"王座戦", "2003", "12", 2, "王座戦"},
  };
  for (const auto& c : kCases) {
    DetailInfoTexts t;
    t.tournamentDetail = c.name;
    t.start.year = c.year;
    t.start.month = c.month;
    FillFromLabel(DetailLabel::kTournamentDetail, Shown(2003, 12, 1, c.subCode), t);
    EXPECT_EQ(t.tournamentDetail, c.filled) << c.name << " " << c.year << "/" << c.month;
  }
}

// Joins a break as from-to, so an all-empty break reads :-:.
std::string Joined(const DetailBreak& b) {
  return b.fromHour + ":" + b.fromMinute + "-" + b.toHour + ":" + b.toMinute;
}

// Each case prepares the texts, clicks one label against the shown record of 2004-02-07, and reads
// back one field.
TEST(DetailInfo, LabelsFillInCommonValues) {
  const struct {
    const char* name;
    DetailLabel label;
    int subCode;
    std::function<void(DetailInfoTexts&)> before;
    std::function<std::string(const DetailInfoTexts&)> read;
    const char* after;
  } kCases[] = {
      {"venue", DetailLabel::kVenue, 0, [](DetailInfoTexts&) {},
       [](const DetailInfoTexts& t) { return t.venue; }, "東京将棋会館"},
      {"venue hint", DetailLabel::kVenueHint, 0, [](DetailInfoTexts&) {},
       [](const DetailInfoTexts& t) { return t.venue; }, "関西将棋会館"},
      {"start date", DetailLabel::kStart, 0,
       [](DetailInfoTexts& t) {
         // The start label overwrites year, month and day with the shown date and keeps the typed
         // hour and minute.
         t.start = {"1990", "1", "", "09", "30"};
       },
       [](const DetailInfoTexts& t) {
         return t.start.year + t.start.month + t.start.day + t.start.hour + t.start.minute;
       },
       "200402070930"},
      {"start hour", DetailLabel::kStartHour, 0, [](DetailInfoTexts&) {},
       [](const DetailInfoTexts& t) { return t.start.hour; }, "10"},
      {"start minute", DetailLabel::kStartMinute, 0,
       [](DetailInfoTexts& t) { t.start.minute = "9"; },
       [](const DetailInfoTexts& t) { return t.start.minute; }, "10"},
      {"start minute empty", DetailLabel::kStartMinute, 0, [](DetailInfoTexts&) {},
       [](const DetailInfoTexts& t) { return t.start.minute; }, ""},
      {"end date from start", DetailLabel::kEnd, 0,
       [](DetailInfoTexts& t) {
         // With the end row empty, the end label copies only the start date, leaving the end hour
         // empty.
         t.start = {"2004", "02", "07", "10", "00"};
       },
       [](const DetailInfoTexts& t) { return t.end.year + t.end.month + t.end.day + t.end.hour; },
       "20040207"},
      {"end date already typed", DetailLabel::kEnd, 0,
       [](DetailInfoTexts& t) {
         // With the end day typed, the end label leaves the row alone, so year and month stay
         // empty.
         t.start = {"2004", "02", "07", "10", "00"};
         t.end.day = "08";
       },
       [](const DetailInfoTexts& t) { return t.end.year + t.end.month + t.end.day; }, "08"},
      {"end day", DetailLabel::kEndDay, 0, [](DetailInfoTexts& t) { t.end.day = "07"; },
       [](const DetailInfoTexts& t) { return t.end.day; }, "08"},
      {"lunch", DetailLabel::kLunch, 0, [](DetailInfoTexts&) {},
       [](const DetailInfoTexts& t) { return Joined(t.lunch); }, "12:10-13:00"},
      {"lunch of a 竜王戦 final", DetailLabel::kLunch, 1,
       [](DetailInfoTexts& t) { t.tournamentDetail = "第16期竜王戦"; },
       [](const DetailInfoTexts& t) { return Joined(t.lunch); }, "12:30-13:30"},
      {"dinner", DetailLabel::kDinner, 1, [](DetailInfoTexts& t) { t.tournamentDetail = "名人戦"; },
       [](const DetailInfoTexts& t) { return Joined(t.dinner); }, "18:10-19:00"},
      {"no dinner in a 竜王戦 final", DetailLabel::kDinner, 1,
       [](DetailInfoTexts& t) {
         // For a 竜王戦 final, code 1, the dinner label clears the row. The other cases show the
         // defaults: lunch 12:10-13:00, 12:30-13:30 for that final, and dinner 18:10-19:00. The
         // end-day label moves 07 to 08, and the start-minute label turns 9 into 10 but leaves an
         // empty minute empty.
         t.tournamentDetail = "竜王戦";
         t.dinner = {"18", "00", "19", "00"};
       },
       [](const DetailInfoTexts& t) { return Joined(t.dinner); }, ":-:"},
  };
  for (const auto& c : kCases) {
    DetailInfoTexts t;
    c.before(t);
    FillFromLabel(c.label, Shown(2004, 2, 7, c.subCode), t);
    EXPECT_EQ(c.read(t), c.after) << c.name;
  }
}

// The allowance label sets both hours from the tournament detail and sub code and leaves the
// minutes alone. A name holding 順位戦 takes 6 even when it also holds 名人戦, and an unknown tournament
// keeps the typed hours.
TEST(DetailInfo, TimeAllowanceByTournament) {
  const struct {
    const char* name;
    int subCode;
    const char* hours;
  } kCases[] = {
      {"第62期順位戦", 0, "6"}, {"名人戦", 0, "9"},       {"第16期竜王戦", 1, "8"},
      {"竜王戦", 2, "5"},       {"名人戦順位戦", 0, "6"},  // 順位戦 goes first
      {"王座戦", 0, "2"},                                  // unknown: left as it was
  };
  for (const auto& c : kCases) {
    DetailInfoTexts t;
    t.tournamentDetail = c.name;
    t.sente = {"2", "30"};
    t.gote = {"2", "15"};
    FillFromLabel(DetailLabel::kTimeAllowance, Shown(2004, 2, 7, c.subCode), t);
    EXPECT_EQ(t.sente.hours, c.hours) << c.name;
    EXPECT_EQ(t.gote.hours, c.hours) << c.name;
    EXPECT_EQ(t.sente.minutes + t.gote.minutes, "3015") << c.name;
  }
}

// CopyAllowanceToGote copies the sente hours when the gote hours are empty, 0 or 00, and keeps a
// typed 3.
TEST(DetailInfo, SenteAllowanceCopiedWhileGoteIsUnset) {
  for (const char* unset : {"", "0", "00"}) {
    std::string gote = unset;
    CopyAllowanceToGote("5", gote);
    EXPECT_EQ(gote, "5") << "'" << unset << "'";
  }
  std::string gote = "3";
  CopyAllowanceToGote("5", gote);
  EXPECT_EQ(gote, "3");
}

}  // namespace
}  // namespace sorvi
