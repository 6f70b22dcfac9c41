// Game numbers typed after a database path (`sorvi delete`, `sorvi copy`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_common.h"

namespace sorvi::cli {

// nullopt after a usage message when one is not a number from 1.
std::optional<std::vector<std::int32_t>> ParseGameNumbers(std::string_view command,
                                                          const std::vector<std::string>& texts);

// False after a message naming the first number above `gameCount`.
bool GamesExist(std::string_view command, const std::vector<std::int32_t>& games,
                std::int64_t gameCount);

}  // namespace sorvi::cli
