// Pages of the game list: twenty rows a page, the scroll bar's position is the 0-based
// page number, and the page start is the 1-based list index of the page's first row.
// Also the list-only halves of deleting and moving games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/game_list_entry.h"

namespace sorvi {

inline constexpr int kListPageSize = 20;

// 0 for an empty list.
int ScrollMaximum(std::size_t count);
constexpr int PageStartOfPage(int page) { return page * kListPageSize + 1; }
constexpr int PageOfStart(int pageStart) { return (pageStart - 1) / kListPageSize; }
// Rows shown on the page that starts at pageStart (0..20).
int RowsOnPage(int pageStart, std::size_t count);
// The start of the page that holds `pageStart` once the list has `count` entries:
// back by whole pages while it is past the end, never below 1.
int FitPageStart(int pageStart, std::size_t count);

// Removes the entries at the given 0-based list indexes. Every remaining entry whose
// record number is above a removed one's goes down by one for each, as the database
// renumbers its games when they are deleted.
void RemoveListEntries(std::vector<GameListEntry>& list, std::vector<std::size_t> indexes);

// After games i and j of the database were swapped: the two entries exchange record
// numbers and places, so the list shows the game at its new place.
void SwapListEntries(std::vector<GameListEntry>& list, std::size_t i, std::size_t j);

}  // namespace sorvi
