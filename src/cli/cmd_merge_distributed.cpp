// sorvi merge-distributed DB DIST: the distributed data DIST (a newer plain database in
// descending date order) replaces the part of DB that is not older than all of it.
#include <optional>

#include "cli/commands.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/rebuild_commands.h"

namespace sorvi::cli {

int RunMergeDistributed(Args args) {
  constexpr std::string_view kName = "merge-distributed";
  const std::optional<CommandLine> line = SplitCommandLine(kName, args, {});
  if (!line) return kUsage;
  const std::vector<std::string>& operands = line->operands;
  if (operands.size() != 2 || !NamesDatabase(operands[0]) || !NamesDatabase(operands[1])) {
    return Fail(kName, "expected two database paths, DB and DIST (see --help)", kUsage);
  }
  LineProgress progress;
  ConsentingMessages messages(&progress);
  const std::optional<DatabaseState> state = OpenForRebuild(kName, operands[0], messages);
  if (!state || !FinishPendingReplace(kName, operands[1], messages)) return kFailed;
  // The merge rebuilds the index and moves only: extended records would no longer match.
  if (state->kind == DatabaseKind::kPlus) {
    return Fail(kName, "DB is a plus database; distributed data merges into plain ones only");
  }
  messages.ForgetProblems();
  const bool done = DistributedMergeCommand(*state, IdxPathOf(operands[1]), progress, messages);
  return RebuildExitCode(kName, done, messages);
}

}  // namespace sorvi::cli
