// Deleting and swapping games of the open database, and the free-space test that the
// rebuilding commands make first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

// True when the free space of the database's file system exceeds the size of the files
// a rebuild writes again (.idx and .kif; in a plus database also .ipx and .kpf, as all
// four temporaries exist together before the replace) plus 4096 bytes.
bool EnoughSpaceForRebuild(const std::string& idxPath, DatabaseKind kind);

// The game numbers of the list entries marked as selected, in list order.
std::vector<std::int32_t> SelectedGameNumbers(const DatabaseState& state);

// Rebuilds the database at state.idxPath without the given games (numbers outside
// 1..count are ignored) and reduces state.gameCount. The comments of the deleted games
// are freed only once the new set is in place; their chain numbers stay allocated.
// False when nothing was deleted (the set is then as before).
bool DeleteGames(DatabaseState& state, const std::vector<std::int32_t>& games,
                 UserMessages& messages);

// Exchanges games n and m in every per-game file, through an undo journal: on a failure,
// or after a crash at the next open, every record written is put back.
bool SwapGames(const std::string& idxPath, DatabaseKind kind, std::int32_t n, std::int32_t m,
               UserMessages& messages);

}  // namespace sorvi
