// sorvi sort DB [--ascending]: the games by date, newest first unless --ascending.
#include "cli/commands.h"
#include "cli/ordered_rebuild.h"
#include "database/rebuild_commands.h"

namespace sorvi::cli {

int RunSort(Args args) { return RunOrderedRebuild("sort", args, SortCommand); }

}  // namespace sorvi::cli
