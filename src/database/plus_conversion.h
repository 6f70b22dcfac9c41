// Converting a plain database to a plus one: an .ipx and a .kpf built from the index,
// the stored moves and the player table, and a first comment file.
//
// The new files are written beside the database (.ip$, .kp$) and renamed into place
// through the replace journal only when complete, so a crash at any point leaves the
// plain database (or, after the journal, the plus one) whole.
#pragma once

#include <string>

#include "database/database_state.h"
#include "database/master_players.h"
#include "model/user_messages.h"

namespace sorvi {

// Converts the database; shows the done message, or the read or write error on failure.
// Databases that are already plus are refused (an inconsistent plus database, which
// opens as plain, is converted again). True when the database is now plus.
bool ConvertToPlus(const std::string& idxPath, const PlayerTable& players, Progress& progress,
                   UserMessages& messages);

// The File menu's conversion: needs an open plain database and asks first. True when
// the database was converted; the caller reopens it.
bool PlusConversionCommand(const DatabaseState& state, const PlayerTable& players,
                           Progress& progress, UserMessages& messages);

}  // namespace sorvi
