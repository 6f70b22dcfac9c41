// Opening the databases a rebuilding command works on: a change a crash left unfinished
// is settled first, then the set is checked as the main program checks it on opening.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi::cli {

// Whether a command-line path can name a database: its .idx or .ipx, or no extension.
bool NamesDatabase(const std::string& path);
// Whether it names the .ipx, that is a plus database.
bool NamesPlusIndex(const std::string& path);

// Settles a change to the set's files left unfinished by a crash. False (after a
// message) when it cannot be settled: the set is then part old, part new.
bool FinishPendingReplace(std::string_view command, const std::string& path,
                          UserMessages& messages);

// The state of the database `path` names (idxPath, kind, gameCount), after
// FinishPendingReplace; nullopt after a message when it cannot be used. Inconsistent
// plus files make it plain, with a warning, as in the main program; a path naming the
// .ipx needs a sound plus database.
std::optional<DatabaseState> OpenForRebuild(std::string_view command, const std::string& path,
                                            UserMessages& messages);

}  // namespace sorvi::cli
