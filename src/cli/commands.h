// The subcommands of the tool; each lives in its own cmd_*.cpp.
#pragma once

#include "cli/cli_common.h"

namespace sorvi::cli {

int RunCreate(Args args);
int RunCheck(Args args);
int RunList(Args args);
int RunTables(Args args);
int RunShow(Args args);
int RunMate(Args args);
int RunImport(Args args);

}  // namespace sorvi::cli
