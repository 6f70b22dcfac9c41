// The subcommands of the tool; each lives in its own cmd_*.cpp.
#pragma once

#include "cli/cli_common.h"

namespace sorvi::cli {

int RunCreate(Args args);
int RunCheck(Args args);
int RunList(Args args);

}  // namespace sorvi::cli
