// Sorting a database by date and removing identical games. Both rebuild the per-game
// files in the order of SortPermutation (sort_order.h) and replace them all at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/database_state.h"
#include "database/sort_order.h"
#include "model/user_messages.h"

namespace sorvi {

// Shown when a database holds more games than a sort can order.
std::string TooManyGamesToSortText();

// False when the database could not be read or rewritten (it is then as before) or
// holds more than kMaxSortedGames games (after TooManyGamesToSortText()).
bool SortDatabase(const std::string& idxPath, DatabaseKind kind, SortOrder order,
                  Progress& progress, UserMessages& messages);

// Sorts, and leaves out every game whose index fields (date, players, tournament and
// sub-code, game in match, opening, result, handicap) and moves equal those of an
// earlier game in the sorted order. The number of games removed; nullopt when the
// database is as before. In a plus database the comments of the removed games are
// freed once the new set is in place; their chain numbers stay allocated.
std::optional<std::int64_t> RemoveDuplicates(const std::string& idxPath, DatabaseKind kind,
                                             SortOrder order, Progress& progress,
                                             UserMessages& messages);

}  // namespace sorvi
