// The games of one explorer move as game list entries, each with the ply where it
// reaches the position, so that opening one shows that position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explorer/next_moves.h"
#include "model/game_list_entry.h"

namespace sorvi {

// nullopt when the .idx cannot be read; games beyond its end are left out. A found slot
// below 0 (lines read from the position index) is worked out again by replaying the
// game towards the query's position.
std::optional<std::vector<GameListEntry>> ExplorerGameList(
    const std::string& idxPath, const std::vector<std::int32_t>& numbers,
    const std::vector<std::int16_t>& foundSlots, const ExplorerQuery& query);

}  // namespace sorvi
