// sorvi merge DB OTHER [--join | --full] [--ascending]: the games of OTHER appended to DB,
// then sorted (merge), made free of duplicates (--full) or left as appended (--join).
#include <optional>

#include "cli/commands.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/database_check.h"
#include "database/game_copy.h"
#include "database/rebuild_commands.h"

namespace sorvi::cli {

namespace {

constexpr std::string_view kName = "merge";

// A plus database takes games only from a plus one. The join asks this itself (with the
// File menu's message); merge and full merge, offered for plain databases only in the
// main program, would otherwise be refused without a word.
bool SourceKindFits(DatabaseKind targetKind, MergeKind kind, const std::string& otherIdx,
                    UserMessages& messages) {
  if (targetKind != DatabaseKind::kPlus || kind == MergeKind::kJoin) return true;
  DatabaseState other;
  RecordedMessages quiet;
  if (CheckDatabase(otherIdx, other, quiet) != CheckResult::kPlain) return true;
  messages.Show(MessageKind::kWarning, KindMismatchText());
  return false;
}

}  // namespace

int RunMerge(Args args) {
  const std::optional<CommandLine> line =
      SplitCommandLine(kName, args, {"--join", "--full", "--ascending"});
  if (!line) return kUsage;
  const std::vector<std::string>& operands = line->operands;
  if (operands.size() != 2 || !NamesDatabase(operands[0]) || !NamesDatabase(operands[1])) {
    return Fail(kName, "expected two database paths, DB and OTHER (see --help)", kUsage);
  }
  if (line->Has("--join") && line->Has("--full")) {
    return Fail(kName, "--join or --full, not both", kUsage);
  }
  if (line->Has("--join") && line->Has("--ascending")) {
    return Fail(kName, "--join does not sort: --ascending has no use with it", kUsage);
  }
  const MergeKind kind = line->Has("--join")   ? MergeKind::kJoin
                         : line->Has("--full") ? MergeKind::kFullMerge
                                               : MergeKind::kMerge;
  const SortOrder order = line->Has("--ascending") ? SortOrder::kAscending : SortOrder::kDescending;

  LineProgress progress;
  ConsentingMessages messages(&progress);
  const std::optional<DatabaseState> state = OpenForRebuild(kName, operands[0], messages);
  if (!state || !FinishPendingReplace(kName, operands[1], messages)) return kFailed;
  messages.ForgetProblems();
  const std::string otherIdx = IdxPathOf(operands[1]);
  if (!SourceKindFits(state->kind, kind, otherIdx, messages)) return kFailed;
  const bool done = MergeCommand(*state, kind, otherIdx, order, progress, messages);
  return RebuildExitCode(kName, done, messages);
}

}  // namespace sorvi::cli
