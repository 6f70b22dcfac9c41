/*
 * Builds the drop-down items of the search dialog as text and code pairs, each list opening with
 * "指定なし" at code 0 so that code 0 means no condition. Entries with code 0 or no name are skipped,
 * which keeps that code unambiguous. It also formats the era label under a typed date and maps
 * position-range items to ply limits.
 */
#include "listsearch/search_choices.h"

#include <cstdio>

#include "listsearch/position_search.h"
#include "listsearch/search_conditions.h"
#include "model/era_date.h"
#include "model/pieces.h"

namespace sorvi {

namespace {

constexpr char kAny[] = "指定なし";
constexpr int kRangeSteps = 10;  // 10 to 100 moves

std::vector<SearchChoice> WithAny() { return {{kAny, 0}}; }

}  // namespace

std::vector<SearchChoice> PlayerChoices(const PlayerTable& players) {
  std::vector<SearchChoice> out = WithAny();
  for (const std::string& line : players.pickList) {
    // The number is padded to four digits, so 123 is shown as "0123" after the kanji name.
    const int number = PickLineNumber(line);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", number);
    out.push_back({PickLineKanji(line) + digits, number});
  }
  return out;
}

std::vector<SearchChoice> TournamentChoices(const TournamentTable& tournaments) {
  std::vector<SearchChoice> out = WithAny();
  for (const NamedEntry& e : tournaments.main) {
    if (e.code != 0 && !e.IsEmpty()) out.push_back({e.name, e.code});
  }
  return out;
}

std::vector<SearchChoice> SubTournamentChoices(const TournamentTable& tournaments, int code) {
  std::vector<SearchChoice> out = WithAny();
  // Code 0 or a code beyond the sub-table yields only "指定なし".
  if (code <= 0 || code >= static_cast<int>(tournaments.subs.size())) return out;
  for (const NamedEntry& e : tournaments.subs[static_cast<std::size_t>(code)]) {
    if (e.code != 0 && !e.IsEmpty()) out.push_back({e.name, e.code});
  }
  return out;
}

std::vector<SearchChoice> OpeningChoices(const OpeningTable& openings) {
  std::vector<SearchChoice> out = WithAny();
  for (const NamedEntry& e : openings.entries) {
    if (e.code != 0 && !e.IsEmpty()) out.push_back({e.name, e.code});
  }
  return out;
}

std::vector<SearchChoice> HandicapChoices() {
  std::vector<SearchChoice> out = WithAny();
  for (int index = 0; index < kHandicapCount; ++index)
    out.push_back({HandicapName(index), index + 1});
  return out;
}

std::vector<SearchChoice> ResultChoices() {
  static constexpr const char* kResults[] = {"勝敗未登録",   "先手勝ち",   "後手勝ち",
                                             "千日手",       "持将棋",     "以下先手勝ち",
                                             "以下後手勝ち", "以下千日手", "以下持将棋"};
  std::vector<SearchChoice> out = WithAny();
  // Result code k is given code k + 1 for the same reason.
  for (int k = 0; k < 9; ++k) out.push_back({kResults[k], k + 1});
  return out;
}

std::string MonthEraLabel(std::string_view year, std::string_view month) {
  const std::optional<int> y = DateFieldNumber(year);
  const std::optional<int> m = DateFieldNumber(month);
  if (y && m) {
    // The era is looked up for day 1 of the month.
    if (std::optional<std::string> label = EraYearText(*y, *m, 1)) {
      // Drops the first byte of the era text, lets FixShowa64 adjust it by month, then puts "(" in
      // front.
      return FixShowa64(label->substr(1), *m).insert(0, "(");
    }
  }
  return "(　　  　)";
}

std::vector<std::string> PositionModeChoices() {
  return {"局面指定なし", "同一局面", "類似局面（反転）"};
}

std::vector<std::string> PositionRangeChoices() {
  std::vector<std::string> out;
  for (int k = 1; k <= kRangeSteps; ++k) {
    char text[16];
    // "%3d" pads to three columns, so 10 becomes " 10" and lines up with "100".
    std::snprintf(text, sizeof text, "%3d", k * 10);
    out.push_back(std::string(text) + "手まで");
  }
  out.push_back(" 終局まで");
  return out;
}

int PositionRangeLimit(int item) {
  // Item 4 gives 50 plies; item 10 (" 終局まで") or any out-of-range item gives the whole game.
  return item >= 0 && item < kRangeSteps ? (item + 1) * 10 : kWholeGamePlies;
}

}  // namespace sorvi
