// The shape shared by `sorvi sort` and `sorvi dedupe`: DB [--ascending], one command of
// the File menu run on it with the date order (newest first unless --ascending).
#pragma once

#include <string_view>

#include "cli/cli_common.h"
#include "database/database_state.h"
#include "database/sort_order.h"
#include "model/user_messages.h"

namespace sorvi::cli {

using OrderedCommand = bool (*)(const DatabaseState& state, SortOrder order, Progress& progress,
                                UserMessages& messages);

int RunOrderedRebuild(std::string_view name, Args args, OrderedCommand command);

}  // namespace sorvi::cli
