// The items of the search dialog's drop-downs, in Shift-JIS, each with the code it stands
// for. Item 0 of every list is "指定なし" (code 0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/master_tables.h"

namespace sorvi {

struct SearchChoice {
  std::string text;
  int code = 0;
};

// "指定なし", then one item per player of the pick list: the 30-byte name and the
// player number as four digits (characters 31-34).
std::vector<SearchChoice> PlayerChoices(const PlayerTable& players);
// Every tournament with a non-zero code, in table order.
std::vector<SearchChoice> TournamentChoices(const TournamentTable& tournaments);
// The named details of one tournament.
std::vector<SearchChoice> SubTournamentChoices(const TournamentTable& tournaments, int code);
std::vector<SearchChoice> OpeningChoices(const OpeningTable& openings);
// "指定なし" and the handicap names; item k is handicap index k - 1.
std::vector<SearchChoice> HandicapChoices();
// "指定なし", "勝敗未登録", "先手勝ち" ... "以下持将棋"; item k is result code k - 1.
std::vector<SearchChoice> ResultChoices();

// The label under a date: "(平成05年)" for the first day of the typed month,
// "(平成01年)" for the months of 1989 after January, "(　　  　)" when it is no date.
std::string MonthEraLabel(std::string_view year, std::string_view month);

// The position drop-downs.
std::vector<std::string> PositionModeChoices();  // 局面指定なし, 同一局面, 類似局面（反転）
std::vector<std::string> PositionRangeChoices();  // " 10手まで" ... "100手まで", " 終局まで"
// The ply limit of a range item (the last one: the whole game).
int PositionRangeLimit(int item);
inline constexpr int kDefaultPositionRange = 4;  // " 50手まで"

}  // namespace sorvi
