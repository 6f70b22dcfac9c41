// The three scans of the search: over the whole database, over the current list
// (narrowing), and the detailed scan of a plus database. Each returns the number of
// hits and replaces the game list only when there are some; with none the list stays as
// it was. The caller shows SearchResultMessage.
#pragma once

#include <optional>

#include "database/database_state.h"
#include "listsearch/detail_search.h"
#include "listsearch/position_search.h"
#include "listsearch/search_conditions.h"
#include "model/user_messages.h"

namespace sorvi {

struct SearchRequest {
  SearchConditions conditions;
  DateRange dates;
  std::optional<PositionQuery> position;
};

// Label of the progress panel; the counter is the number of records read so far.
extern const char kSearchingLabel[];

// nullopt when the database's files cannot be read (the list is then unchanged).
std::optional<int> SearchDatabase(DatabaseState& state, const SearchRequest& request,
                                  Progress& progress);
std::optional<int> NarrowGameList(DatabaseState& state, const SearchRequest& request,
                                  Progress& progress);
std::optional<int> SearchDetails(DatabaseState& state, const DetailRequest& request,
                                 Progress& progress);

}  // namespace sorvi
