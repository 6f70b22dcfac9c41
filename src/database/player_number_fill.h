// The plus databases' tool that gives imported games their player numbers: a side whose
// number is 0 gets the number of the player whose name its text name is.
#pragma once

#include <cstdint>
#include <string>

#include "database/database_state.h"
#include "database/master_players.h"
#include "model/user_messages.h"

namespace sorvi {

struct PlayerNumberFill {
  std::int64_t written = 0;  // index records that got a number
  bool ok = true;            // false: a file could not be read or the index written
};

// Fills the numbers in the .idx (rewritten beside and renamed into place); the text
// names in the .ipx stay as they are.
PlayerNumberFill FillPlayerNumbers(const std::string& idxPath, const PlayerTable& players,
                                   Progress& progress);

// The menu command: needs an open database, asks first, reports the count. True when
// it ran (the caller reopens the database).
bool PlayerNumberFillCommand(const DatabaseState& state, const PlayerTable& players,
                             Progress& progress, UserMessages& messages);

}  // namespace sorvi
