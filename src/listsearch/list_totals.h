// The totals line of the game list: wins of each side, repetitions, impasses and games
// without a result, over every listed game.
#pragma once

#include <string>
#include <vector>

#include "model/game_list_entry.h"

namespace sorvi {

struct ListTotals {
  long senteWins = 0;    // results 1 and 5
  long goteWins = 0;     // 2 and 6
  long repetitions = 0;  // 3 and 7
  long impasses = 0;     // 4 and 8
  long unregistered = 0;
  bool operator==(const ListTotals&) const = default;
};

ListTotals CountTotals(const std::vector<GameListEntry>& list);

// "先手:n勝 後手:n勝 千日手:n局 持将棋:n局 未登録:n局"
std::string TotalsLine(const ListTotals& totals);

}  // namespace sorvi
