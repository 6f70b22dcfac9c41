// The game lines `sorvi list` prints, shared by the commands that list games.
#pragma once

#include "cli/list_names.h"
#include "database/database_state.h"

namespace sorvi::cli {

// One line per entry of the state's game list.
void PrintGameLines(const DatabaseState& state, ListNames& names);

}  // namespace sorvi::cli
