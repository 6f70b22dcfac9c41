// The conditions of the search dialog that every index record carries, and the test of
// one listed game against them. The dialog owns the drop-downs; this is what they mean.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/game_list_entry.h"

namespace sorvi {

enum class PlayerMode {
  kEitherOrder = 1,  // the two named players in either order
  kSenteGote = 2,    // player 1 as 先手, player 2 as 後手
  kGoteSente = 3,    // player 1 as 後手, player 2 as 先手
};

struct SearchConditions {
  PlayerMode playerMode = PlayerMode::kEitherOrder;
  int player1 = 0;  // player numbers, 0 = 指定なし
  int player2 = 0;
  int tournament = 0;  // codes, 0 = 指定なし
  int subTournament = 0;
  int opening = 0;
  int resultIndex = 0;    // result drop-down: 0 any, k = result code k - 1
  int handicapIndex = 0;  // handicap drop-down: 0 any, k = handicap index k - 1
};

// year * 10000 + month * 100 + day, both ends inclusive.
struct DateRange {
  std::int64_t from = 0;
  std::int64_t to = 99999999;
};

enum class DateField { kFromYear, kFromMonth, kToYear, kToMonth };

// A refused date input: the message and the field that gets the focus.
struct DateInputError {
  std::string message;  // Shift-JIS
  DateField focus;
};

// A date field as typed: digits, blanks around them allowed; nullopt for anything else.
std::optional<int> DateFieldNumber(std::string_view text);

struct DateInputs {
  std::string_view fromYear, fromMonth, toYear, toMonth;
};

// The range of the four date fields as typed, or what is wrong with them. A month of 0
// at the start means the start of that year; at the end it covers only dates whose
// month is unknown (0).
std::optional<DateInputError> CheckDateInputs(const DateInputs& inputs, DateRange& range);

// The spin buttons of the date fields: a year steps by one, below 1 to 2000 and past 9999
// to 1900; a month steps within 1..12 and wraps round.
int StepSearchYear(int year, int step);
int StepSearchMonth(int month, int step);

// True when the game satisfies every condition (the position condition is separate).
bool EntryMatches(const GameListEntry& entry, const SearchConditions& c, const DateRange& dates);

// What the search dialog shows and remembers between runs (the [Kensaku] keys): the
// player drop-downs by item, the other conditions by code or item, the dates as numbers.
struct SearchDialogState {
  int playerMode = 1;  // PlayerMode
  int player1Item = 0;
  int player2Item = 0;
  int tournament = 0;
  int subTournament = 0;
  int opening = 0;
  int resultItem = 0;
  int handicapItem = 0;
  int fromYear = 1900;
  int fromMonth = 1;
  int toYear = 0;  // 0: the current year and month
  int toMonth = 0;
  // The first visible row of the player choice panel per player button ([Form]
  // KsTopRow1 and KsTopRow2).
  int pickerTopRow1 = 0;
  int pickerTopRow2 = 0;
};

// "\r検索結果は N件です"
std::string SearchResultMessage(int hits);

}  // namespace sorvi
