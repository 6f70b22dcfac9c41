// The subcommands of the tool; each lives in its own cmd_*.cpp.
#pragma once

#include "cli/cli_common.h"

namespace sorvi::cli {

// Each runner takes the command's own arguments, without the command name, and returns an int exit
// code.
int RunCreate(Args args);
int RunCheck(Args args);
int RunList(Args args);
int RunTables(Args args);
int RunShow(Args args);
int RunMate(Args args);
int RunImport(Args args);
int RunSort(Args args);
int RunDedupe(Args args);
int RunMerge(Args args);
int RunMergeDistributed(Args args);
int RunDelete(Args args);
int RunCopy(Args args);
int RunSearch(Args args);
int RunTree(Args args);
int RunExport(Args args);
int RunDuplicates(Args args);
int RunFind(Args args);
int RunConvert(Args args);
int RunRename(Args args);
int RunBackup(Args args);
int RunWeb(Args args);
int RunAnalyze(Args args);

}  // namespace sorvi::cli
