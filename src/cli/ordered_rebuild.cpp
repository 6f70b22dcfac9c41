/*
 * Runs a command of the sort and dedupe shape. It parses one database operand and the --ascending
 * flag, then opens the database through OpenForRebuild with progress-aware messages. The given
 * command then runs with the chosen order, and its outcome and the problems shown become the exit
 * code.
 */
#include "cli/ordered_rebuild.h"

#include <optional>

#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"

namespace sorvi::cli {

int RunOrderedRebuild(std::string_view name, Args args, OrderedCommand command) {
  const std::optional<CommandLine> line = SplitCommandLine(name, args, {"--ascending"});
  if (!line) return kUsage;
  if (line->operands.size() != 1 || !NamesDatabase(line->operands[0])) {
    return Fail(name, "expected one database path (see --help)", kUsage);
  }
  LineProgress progress;
  ConsentingMessages messages(&progress);
  const std::optional<DatabaseState> state = OpenForRebuild(name, line->operands[0], messages);
  if (!state) return kFailed;
  // Warnings from opening, such as broken plus files, must not make the command itself count as
  // failed.
  messages.ForgetProblems();
  const SortOrder order = line->Has("--ascending") ? SortOrder::kAscending : SortOrder::kDescending;
  const bool done = command(*state, order, progress, messages);
  return RebuildExitCode(name, done, messages);
}

}  // namespace sorvi::cli
