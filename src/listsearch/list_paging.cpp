/*
 * Page arithmetic for the 20-row game list, plus the list-side updates that follow deletes and
 * swaps in the database.
 */
#include "listsearch/list_paging.h"

#include <algorithm>
#include <utility>

namespace sorvi {

int ScrollMaximum(std::size_t count) {
  // 21 entries give (21 - 1) / 20 = 1, a second page; 20 entries give 0.
  return count == 0 ? 0 : static_cast<int>((count - 1) / kListPageSize);
}

int RowsOnPage(int pageStart, std::size_t count) {
  // A page start below 1 counts as 1; start 41 with 45 entries shows 5 rows.
  const auto first = static_cast<std::size_t>(std::max(pageStart, 1) - 1);
  if (first >= count) return 0;
  return static_cast<int>(std::min<std::size_t>(count - first, kListPageSize));
}

int FitPageStart(int pageStart, std::size_t count) {
  while (pageStart > 1 && static_cast<std::size_t>(pageStart) > count) pageStart -= kListPageSize;
  return std::max(pageStart, 1);
}

void RemoveListEntries(std::vector<GameListEntry>& list, std::vector<std::size_t> indexes) {
  // The indexes are sorted, duplicates dropped and out-of-range ones removed, so the compaction
  // below can walk them in order.
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  while (!indexes.empty() && indexes.back() >= list.size()) indexes.pop_back();
  std::vector<std::int32_t> removed;
  removed.reserve(indexes.size());
  for (std::size_t i : indexes) removed.push_back(list[i].recordNumber);
  // The removed record numbers are sorted so that lower_bound can count those below each kept
  // entry.
  std::sort(removed.begin(), removed.end());
  // Compacts in place: a million entries are moved once, without a second list.
  std::size_t out = 0;
  std::size_t next = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (next < indexes.size() && indexes[next] == i) {
      ++next;
      continue;
    }
    GameListEntry& e = list[out++] = list[i];
    const auto below = std::lower_bound(removed.begin(), removed.end(), e.recordNumber);
    // An entry with record 10 after records 3 and 7 were removed finds two smaller ones and
    // becomes 8.
    e.recordNumber -= static_cast<std::int32_t>(below - removed.begin());
  }
  list.resize(out);
}

void SwapListEntries(std::vector<GameListEntry>& list, std::size_t i, std::size_t j) {
  // Exchanging the numbers first leaves each position with its own record number while the other
  // fields change places.
  std::swap(list[i].recordNumber, list[j].recordNumber);
  std::swap(list[i], list[j]);
}

}  // namespace sorvi
