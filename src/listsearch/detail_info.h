// The detailed game information dialog of a plus database as texts: what it shows for a
// game's extended record, the checks and the storing of its OK, and the common values a
// double click on a row label fills in. Texts are Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/index_record.h"
#include "database/plus_index_record.h"
#include "model/user_messages.h"

namespace sorvi {

struct DetailDateTime {
  std::string year, month, day, hour, minute;
};

struct DetailBreak {
  std::string fromHour, fromMinute, toHour, toMinute;
};

struct DetailAllowance {
  std::string hours, minutes;
};

struct DetailInfoTexts {
  std::string senteRank, goteRank;
  std::string tournamentDetail, venue;
  DetailDateTime start, end;
  DetailBreak lunch, dinner;
  DetailAllowance sente, gote;
  std::string recordKeeper, remarks;
  std::string senteName, goteName;  // shown only
};

// "指定なし" and the ranks of the built-in list.
std::vector<std::string> BuiltInRankChoices();

// The rank choices of DanKyu.txt (headed by "指定なし") when it can be read, else the
// built-in ones. A file that exists but cannot be read is reported.
std::vector<std::string> DetailRankChoices(const std::string& programFolder,
                                           UserMessages& messages);

// Whether the record keeper list button is offered: kiroku.txt exists.
bool HasRecordKeeperList(const std::string& programFolder);

// The lines of kiroku.txt; nullopt when it is missing or cannot be read (reported).
std::optional<std::vector<std::string>> RecordKeeperChoices(const std::string& programFolder,
                                                            UserMessages& messages);

// The texts for the extended record `plus`; `shown` holds the game date and tournament
// chosen in the first dialog. A stored rank shows as the first choice whose text, trimmed
// of full-width spaces, equals it; no rank shows "指定なし".
DetailInfoTexts MakeDetailInfoTexts(const PlusIndexRecord& plus, const IndexRecord& shown,
                                    const std::vector<std::string>& rankChoices);

// The field that gets the focus when OK is refused.
enum class DetailInfoField {
  kSenteRank,
  kGoteRank,
  kTournamentDetail,
  kVenue,
  kRecordKeeper,
  kRemarks,
  kStartYear,
  kEndYear,
  kLunchFromHour,
  kDinnerFromHour,
  kSenteHours,
  kSenteMinutes,
  kGoteHours,
  kGoteMinutes,
};

struct DetailInfoError {
  std::string message;
  DetailInfoField focus;
};

// OK: checks the texts in the dialog's order and stores them into `plus`. On a refusal
// `plus` is left untouched.
std::optional<DetailInfoError> StoreDetailInfo(const DetailInfoTexts& texts, PlusIndexRecord& plus);

// The labels whose double click fills in a common value.
enum class DetailLabel {
  kTournamentDetail,  // the term of 竜王戦, 名人戦, 順位戦
  kVenue,             // 東京将棋会館
  kVenueHint,         // 関西将棋会館
  kStart,             // start date = the game date
  kStartHour,         // 10 o'clock
  kStartMinute,       // one minute later
  kEnd,               // end date = start date, when blank
  kEndDay,            // one day later
  kLunch,
  kDinner,
  kTimeAllowance,
};
void FillFromLabel(DetailLabel label, const IndexRecord& shown, DetailInfoTexts& texts);

// Leaving a sente time allowance edit: the gote one takes its text while it is unset
// (empty, "0" or "00").
void CopyAllowanceToGote(std::string_view sente, std::string& gote);

}  // namespace sorvi
