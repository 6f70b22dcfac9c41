/*
 * Totals the listed games by result code and formats them as one Japanese status line. The counts
 * come from a single pass over the list, and the line reports them in a fixed order.
 */
#include "listsearch/list_totals.h"

namespace sorvi {

ListTotals CountTotals(const std::vector<GameListEntry>& list) {
  ListTotals t;
  for (const GameListEntry& e : list) {
    // Codes 1-4 and 5-8 fold onto the same four outcomes; 0 and any other code count as
    // unregistered.
    switch (e.result) {
      case 1:
      case 5:
        ++t.senteWins;
        break;
      case 2:
      case 6:
        ++t.goteWins;
        break;
      case 3:
      case 7:
        ++t.repetitions;
        break;
      case 4:
      case 8:
        ++t.impasses;
        break;
      default:
        ++t.unregistered;
        break;
    }
  }
  return t;
}

std::string TotalsLine(const ListTotals& t) {
  return "先手:" + std::to_string(t.senteWins) + "勝 後手:" + std::to_string(t.goteWins) +
         "勝 千日手:" + std::to_string(t.repetitions) + "局 持将棋:" + std::to_string(t.impasses) +
         "局 未登録:" + std::to_string(t.unregistered) + "局";
}

}  // namespace sorvi
