// The in-memory game list built from the .idx.
#pragma once

#include "database/database_state.h"

namespace sorvi {

// Rebuilds state.gameList from every record of the .idx at state.idxPath (game n from
// record n, matched ply -1), stopping at kMaxListedGames. False when the .idx cannot be
// read; the list then holds what was read before the failure.
bool LoadGameList(DatabaseState& state);

}  // namespace sorvi
