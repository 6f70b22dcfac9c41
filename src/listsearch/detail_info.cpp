/*
 * Moves the detailed game information between a PlusIndexRecord and the texts of its edit dialog.
 * MakeDetailInfoTexts formats the record's fields into DetailInfoTexts. StoreDetailInfo checks
 * those texts and writes them back, changing the record only when every check passes.
 * FillFromLabel fills standard values into parts of the texts for a DetailLabel. The choice
 * functions read the rank and record-keeper lists from the master files, falling back to built-in
 * ranks.
 */
#include "listsearch/detail_info.h"

#include <algorithm>

#include "database/database_files.h"
#include "database/master_files.h"
#include "database/master_pick_lists.h"
#include "listsearch/search_conditions.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr char kNoRank[] = "指定なし";
// Sizes are in bytes: a full-width Shift-JIS character takes two, so 16 bytes hold the eight
// characters the messages name.
constexpr std::size_t kRankBytes = 16;
constexpr std::size_t kFieldBytes = 20;  // detailed tournament, venue, record keeper
constexpr std::size_t kRemarksBytes = 40;

// A whole number of at least 0 as typed; nullopt for anything else.
std::optional<int> Count(std::string_view text) {
  const std::optional<int> value = DateFieldNumber(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

bool Blank(std::string_view text) { return TrimView(text).empty(); }

// An optional field: blank counts 0.
std::optional<int> CountOrZero(std::string_view text) { return Blank(text) ? 0 : Count(text); }

std::string FieldText(std::span<const char> field) { return TrimFullWidth(BufferToText(field)); }

// A stored rank is shown as the choice it equals after trimming, keeping the list's own spelling.
// An empty rank shows the no-rank choice, and an unlisted one shows as stored.
std::string ShownRank(const std::vector<std::string>& choices, const std::string& stored) {
  for (const std::string& choice : choices) {
    if (TrimFullWidth(choice) == stored) return choice;
  }
  return stored.empty() ? kNoRank : stored;
}

DetailDateTime ShownDateTime(int year, const std::array<std::uint8_t, 4>& rest) {
  return {ZeroPad(year, 4), ZeroPad(rest[0], 2), ZeroPad(rest[1], 2), ZeroPad(rest[2], 2),
          ZeroPad(rest[3], 2)};
}

// Each half of a break shows only when its hour or minute is set.
DetailBreak ShownBreak(const std::array<std::uint8_t, 4>& times) {
  // The array holds from-hour, from-minute, to-hour and to-minute; a half at 00:00 stays blank.
  DetailBreak b;
  if (times[0] != 0 || times[1] != 0) {
    b.fromHour = ZeroPad(times[0], 2);
    b.fromMinute = ZeroPad(times[1], 2);
  }
  if (times[2] != 0 || times[3] != 0) {
    b.toHour = ZeroPad(times[2], 2);
    b.toMinute = ZeroPad(times[3], 2);
  }
  return b;
}

DetailAllowance ShownAllowance(int minutes) {
  return {std::to_string(minutes / 60), std::to_string(minutes % 60)};
}

// A start or end row: all blank is "no time" (zeros); otherwise every edit is needed.
bool ReadDateTime(const DetailDateTime& t, std::uint16_t& year, std::array<std::uint8_t, 4>& rest) {
  const std::string_view parts[] = {t.year, t.month, t.day, t.hour, t.minute};
  // Year 0 with zero parts is how the record marks a missing time, matching how
  // MakeDetailInfoTexts reads it.
  if (std::all_of(std::begin(parts), std::end(parts), Blank)) {
    year = 0;
    rest = {};
    return true;
  }
  // The limits for year, month, day, hour and minute, in the order of parts; any part that is no
  // count or exceeds its limit fails the whole row.
  constexpr int kLimits[] = {65535, 12, 31, 23, 59};
  int values[5];
  for (int k = 0; k < 5; ++k) {
    const std::optional<int> v = Count(parts[k]);
    if (!v || *v > kLimits[k]) return false;
    values[k] = *v;
  }
  year = static_cast<std::uint16_t>(values[0]);
  for (int k = 0; k < 4; ++k) rest[k] = static_cast<std::uint8_t>(values[k + 1]);
  return true;
}

bool ReadBreak(const DetailBreak& b, std::array<std::uint8_t, 4>& times) {
  const std::string_view parts[] = {b.fromHour, b.fromMinute, b.toHour, b.toMinute};
  for (int k = 0; k < 4; ++k) {
    const std::optional<int> v = CountOrZero(parts[k]);
    // Even indexes are hours (0–23) and odd ones minutes (0–59), with blanks stored as 0. A
    // failure can leave earlier parts written, which StoreDetailInfo discards with its copy.
    if (!v || *v > (k % 2 == 0 ? 23 : 59)) return false;
    times[k] = static_cast<std::uint8_t>(*v);
  }
  return true;
}

// Hours and minutes as the stored number of minutes; refuses minutes above 59 and a
// total the field cannot hold.
std::optional<DetailInfoError> ReadAllowance(const DetailAllowance& a, const char* message,
                                             DetailInfoField hoursField,
                                             DetailInfoField minutesField, std::uint16_t& stored) {
  const std::optional<int> minutes = CountOrZero(a.minutes);
  // Minutes are checked first, so an error in both reports the minutes field.
  if (!minutes || *minutes > 59) return DetailInfoError{message, minutesField};
  const std::optional<int> hours = CountOrZero(a.hours);
  // Hours are capped so the total fits in 16 bits: with 59 minutes, at most (65535 − 59) / 60 =
  // 1091 hours, 65519 minutes in all.
  if (!hours || *hours > (65535 - *minutes) / 60) return DetailInfoError{message, hoursField};
  stored = static_cast<std::uint16_t>(*hours * 60 + *minutes);
  return std::nullopt;
}

void StoreRank(std::string_view text, void (*set)(PlusIndexRecord&, std::string_view),
               PlusIndexRecord& plus) {
  const std::string rank = TrimFullWidth(text);
  set(plus, rank == kNoRank ? std::string() : rank);
}

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// "第17期竜王戦" for a detailed name that is just the title's name; "第??期..." when the
// start year is no number or the term comes out 0.
void FillTerm(const IndexRecord& shown, DetailInfoTexts& texts) {
  const std::string& name = texts.tournamentDetail;
  const std::optional<int> year = DateFieldNumber(texts.start.year);
  const std::optional<int> month = DateFieldNumber(texts.start.month);
  int term = 0;
  // Only these three exact names get a term; any other name is left as it is.
  if (name == "竜王戦") {
    // A 竜王戦 term starts with its preliminaries in December.
    const bool nextTerm = texts.start.month == "12" && shown.subTournament != 1;
    // E.g. a start in 2004/12 outside sub-tournament 1 gives 2004 − 1986 = 18, and a start in
    // another month of 2004 gives 17.
    if (year) term = *year - (nextTerm ? 1986 : 1987);
  } else if (name == "名人戦") {
    if (year) term = *year - 1942;
  } else if (name == "順位戦") {
    const bool earlyInYear = month && *month >= 1 && *month <= 3;
    // E.g. a start in 2005/02 gives 2005 − 1942 = 63, and one in 2004/06 gives 2004 − 1941 = 63.
    if (year) term = *year - (earlyInYear ? 1942 : 1941);
  } else {
    return;
  }
  const std::string number = term == 0 ? "??" : std::to_string(term);
  texts.tournamentDetail = "第" + number + "期" + name;
}

// One more than the number in `text`, two digits; nothing when it is no number.
void StepUp(std::string& text) {
  if (const std::optional<int> v = DateFieldNumber(text)) text = ZeroPad(*v + 1, 2);
}

}  // namespace

std::vector<std::string> BuiltInRankChoices() {
  // The no-rank entry always comes first, followed by the built-in rank words.
  std::vector<std::string> choices{kNoRank};
  for (std::string_view rank : RankWords()) choices.emplace_back(rank);
  return choices;
}

std::vector<std::string> DetailRankChoices(const std::string& programFolder,
                                           UserMessages& messages) {
  if (std::optional<std::vector<std::string>> ranks = ReadRankList(programFolder)) {
    return std::move(*ranks);
  }
  // A missing rank file falls back silently; one that exists but cannot be read also warns.
  if (FileExists(MasterFilePath(programFolder, kRankFileName))) {
    messages.Show(MessageKind::kWarning, "DanKyu.txt read error!");
  }
  return BuiltInRankChoices();
}

bool HasRecordKeeperList(const std::string& programFolder) {
  return FileExists(MasterFilePath(programFolder, kRecordKeeperFileName));
}

std::optional<std::vector<std::string>> RecordKeeperChoices(const std::string& programFolder,
                                                            UserMessages& messages) {
  PickFile file = ReadRecordKeeperList(programFolder);
  // Only an unreadable file warns; any state other than read, a missing file included, gives
  // nullopt.
  if (file.state == PickFileState::kUnreadable) {
    messages.Show(MessageKind::kWarning, "kiroku.txt read error!");
  }
  if (file.state != PickFileState::kRead) return std::nullopt;
  return std::move(file.lines);
}

DetailInfoTexts MakeDetailInfoTexts(const PlusIndexRecord& plus, const IndexRecord& shown,
                                    const std::vector<std::string>& rankChoices) {
  DetailInfoTexts t;
  t.senteRank = ShownRank(rankChoices, SenteRank(plus));
  t.goteRank = ShownRank(rankChoices, GoteRank(plus));
  t.tournamentDetail = FieldText(plus.tournamentDetail);
  t.venue = FieldText(plus.venue);
  t.recordKeeper = FieldText(plus.recordKeeper);
  t.remarks = FieldText(plus.remarks);
  t.senteName = Trim(BufferToText(plus.senteName));
  t.goteName = Trim(BufferToText(plus.goteName));
  if (plus.startYear != 0) {
    t.start = ShownDateTime(plus.startYear, plus.startMonthDayHourMinute);
  } else {
    // A game without a start time starts on its game date.
    t.start = {ZeroPad(shown.year, 4), ZeroPad(shown.month, 2), ZeroPad(shown.day, 2), "00", "00"};
  }
  // With no end year, the end row keeps its default texts.
  if (plus.endYear != 0) t.end = ShownDateTime(plus.endYear, plus.endMonthDayHourMinute);
  t.lunch = ShownBreak(plus.lunchBreak);
  t.dinner = ShownBreak(plus.dinnerBreak);
  t.sente = ShownAllowance(plus.senteTimeLimit);
  t.gote = ShownAllowance(plus.goteTimeLimit);
  return t;
}

std::optional<DetailInfoError> StoreDetailInfo(const DetailInfoTexts& texts,
                                               PlusIndexRecord& plus) {
  using F = DetailInfoField;
  // Lengths are checked in bytes before any parsing, in this order; the first text that is too
  // long gives its message and field.
  const struct {
    const std::string& text;
    std::size_t bytes;
    const char* message;
    F field;
  } kLengths[] = {
      {texts.senteRank, kRankBytes, "\r段級位は全角８文字以内で入力して下さい。", F::kSenteRank},
      {texts.goteRank, kRankBytes, "\r段級位は全角８文字以内で入力して下さい。", F::kGoteRank},
      {texts.tournamentDetail, kFieldBytes, "\r棋戦名(詳細)は全角10文字以内で入力して下さい。",
       F::kTournamentDetail},
      {texts.venue, kFieldBytes, "\r対局場所は全角10文字以内で入力して下さい。", F::kVenue},
      {texts.recordKeeper, kFieldBytes, "\r記録係は全角10文字以内で入力して下さい。",
       F::kRecordKeeper},
      {texts.remarks, kRemarksBytes, "\r備考は全角20文字以内で入力して下さい。", F::kRemarks},
  };
  for (const auto& check : kLengths) {
    if (check.text.size() > check.bytes) return DetailInfoError{check.message, check.field};
  }

  // All parsing writes into a copy, so a failure at any step leaves `plus` untouched; it is
  // assigned only after every check.
  PlusIndexRecord out = plus;
  if (!ReadDateTime(texts.start, out.startYear, out.startMonthDayHourMinute)) {
    return DetailInfoError{"\r対局開始日時が正しくありません。", F::kStartYear};
  }
  if (!ReadDateTime(texts.end, out.endYear, out.endMonthDayHourMinute)) {
    return DetailInfoError{"\r対局終了日時が正しくありません。", F::kEndYear};
  }
  if (!ReadBreak(texts.lunch, out.lunchBreak)) {
    return DetailInfoError{"\r昼休の時分が正しくありません。", F::kLunchFromHour};
  }
  if (!ReadBreak(texts.dinner, out.dinnerBreak)) {
    return DetailInfoError{"\r夕休の時分が正しくありません。", F::kDinnerFromHour};
  }
  if (auto error = ReadAllowance(texts.sente, "\r先手持時間が正しくありません。", F::kSenteHours,
                                 F::kSenteMinutes, out.senteTimeLimit)) {
    return error;
  }
  if (auto error = ReadAllowance(texts.gote, "\r後手持時間が正しくありません。", F::kGoteHours,
                                 F::kGoteMinutes, out.goteTimeLimit)) {
    return error;
  }

  StoreRank(texts.senteRank, SetSenteRank, out);
  StoreRank(texts.goteRank, SetGoteRank, out);
  TextToField(texts.tournamentDetail, out.tournamentDetail);
  TextToField(texts.venue, out.venue);
  TextToField(texts.recordKeeper, out.recordKeeper);
  TextToField(texts.remarks, out.remarks);
  plus = out;
  return std::nullopt;
}

void FillFromLabel(DetailLabel label, const IndexRecord& shown, DetailInfoTexts& texts) {
  const std::string& name = texts.tournamentDetail;
  // Here the name only has to contain the title, while FillTerm needs the exact name.
  const bool ryuoFinal = Contains(name, "竜王戦") && shown.subTournament == 1;
  switch (label) {
    case DetailLabel::kTournamentDetail:
      FillTerm(shown, texts);
      return;
    case DetailLabel::kVenue:
      texts.venue = "東京将棋会館";
      return;
    case DetailLabel::kVenueHint:
      texts.venue = "関西将棋会館";
      return;
    // Only the start date is copied from the game date; the hour and minute stay as typed.
    case DetailLabel::kStart:
      texts.start.year = ZeroPad(shown.year, 4);
      texts.start.month = ZeroPad(shown.month, 2);
      texts.start.day = ZeroPad(shown.day, 2);
      return;
    case DetailLabel::kStartHour:
      texts.start.hour = "10";
      return;
    case DetailLabel::kStartMinute:
      StepUp(texts.start.minute);
      return;
    case DetailLabel::kEnd:
      // The start date is copied only when the whole end date is blank, so a typed end date is
      // kept.
      if (Blank(texts.end.year) && Blank(texts.end.month) && Blank(texts.end.day)) {
        texts.end.year = texts.start.year;
        texts.end.month = texts.start.month;
        texts.end.day = texts.start.day;
      }
      return;
    case DetailLabel::kEndDay:
      StepUp(texts.end.day);
      return;
    case DetailLabel::kLunch:
      // Sub-tournament 1 of a 竜王戦 name gets a 12:30–13:30 lunch and no dinner break; other games
      // get 12:10–13:00 and 18:10–19:00.
      texts.lunch =
          ryuoFinal ? DetailBreak{"12", "30", "13", "30"} : DetailBreak{"12", "10", "13", "00"};
      return;
    case DetailLabel::kDinner:
      texts.dinner = ryuoFinal ? DetailBreak{} : DetailBreak{"18", "10", "19", "00"};
      return;
    case DetailLabel::kTimeAllowance: {
      const char* hours = nullptr;
      // The first name matched in this order sets both sides' hours. Minutes are never changed,
      // and an unmatched name leaves the hours as they are.
      if (Contains(name, "順位戦")) {
        hours = "6";
      } else if (Contains(name, "名人戦")) {
        hours = "9";
      } else if (Contains(name, "竜王戦")) {
        hours = shown.subTournament == 1 ? "8" : "5";
      }
      if (hours != nullptr) texts.sente.hours = texts.gote.hours = hours;
      return;
    }
  }
}

void CopyAllowanceToGote(std::string_view sente, std::string& gote) {
  // Gote's allowance is only overwritten when it is empty or zero, so a different value already
  // typed stays.
  if (gote.empty() || gote == "0" || gote == "00") gote = sente;
}

}  // namespace sorvi
