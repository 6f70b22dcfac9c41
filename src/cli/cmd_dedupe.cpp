// sorvi dedupe DB [--ascending]: sorts, then removes every game identical to an earlier one.
#include "cli/commands.h"
#include "cli/ordered_rebuild.h"
#include "database/rebuild_commands.h"

namespace sorvi::cli {

int RunDedupe(Args args) { return RunOrderedRebuild("dedupe", args, RemoveDuplicatesCommand); }

}  // namespace sorvi::cli
