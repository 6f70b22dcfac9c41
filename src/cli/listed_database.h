// Opening a database for a command that reads its game list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/database_state.h"

namespace sorvi::cli {

// The database at `path` (its .idx or .ipx) with its game list read; nullopt after the
// command's error line. Inconsistent plus files are opened as plain, so that their names
// and extended records are not trusted.
std::optional<DatabaseState> OpenListedDatabase(std::string_view command, const std::string& path);

}  // namespace sorvi::cli
