// sorvi copy DB TARGET [--append] [N...]: games of DB (all, or N... in that order) into
// a new set TARGET of DB's kind, or appended to TARGET with --append.
#include <iostream>
#include <optional>

#include "cli/commands.h"
#include "cli/game_numbers.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/game_copy.h"
#include "database/same_database.h"

namespace sorvi::cli {

namespace {

constexpr std::string_view kName = "copy";

// CopyGamesTo copies the list entries: here the games asked for (all when none is), in
// that order.
void ListGames(DatabaseState& state, std::vector<std::int32_t> games) {
  if (games.empty()) {
    for (std::int64_t n = 1; n <= state.gameCount; ++n)
      games.push_back(static_cast<std::int32_t>(n));
  }
  state.gameList.clear();
  for (const std::int32_t n : games) {
    GameListEntry entry;
    entry.recordNumber = n;
    state.gameList.push_back(entry);
  }
}

// The refusals of the game list's save command, before anything is written.
bool TargetAccepted(const DatabaseState& state, const std::string& target, UserMessages& messages) {
  const std::string targetIdx = IdxPathOf(target);
  if (state.kind == DatabaseKind::kPlain && NamesPlusIndex(target)) {
    messages.Show(MessageKind::kWarning, "\rファイル名が正しくありません！");
    return false;
  }
  if (SameDatabase(state.idxPath, targetIdx)) {
    messages.Show(MessageKind::kWarning, "\r指定したファイルは現在使用中です！");
    return false;
  }
  // Whether appending or replacing, a set of the other kind is never written over.
  if (CheckCopyTarget(state.kind, targetIdx) == CopyTarget::kKindMismatch) {
    messages.Show(MessageKind::kWarning, KindMismatchText());
    return false;
  }
  return true;
}

}  // namespace

int RunCopy(Args args) {
  const std::optional<CommandLine> line = SplitCommandLine(kName, args, {"--append"});
  if (!line) return kUsage;
  const std::vector<std::string>& operands = line->operands;
  if (operands.size() < 2 || !NamesDatabase(operands[0]) || !NamesDatabase(operands[1])) {
    return Fail(kName, "expected two database paths, DB and TARGET (see --help)", kUsage);
  }
  const std::optional<std::vector<std::int32_t>> games =
      ParseGameNumbers(kName, {operands.begin() + 2, operands.end()});
  if (!games) return kUsage;

  LineProgress progress;
  ConsentingMessages messages(&progress);
  std::optional<DatabaseState> state = OpenForRebuild(kName, operands[0], messages);
  if (!state || !GamesExist(kName, *games, state->gameCount) ||
      !FinishPendingReplace(kName, operands[1], messages)) {
    return kFailed;
  }
  messages.ForgetProblems();
  if (!TargetAccepted(*state, operands[1], messages)) return kFailed;
  ListGames(*state, *games);
  const CopyMode mode = line->Has("--append") ? CopyMode::kAppend : CopyMode::kCreate;
  const CopyResult result =
      CopyGamesTo(*state, IdxPathOf(operands[1]), false, mode, progress, messages);
  progress.Clear();
  if (result.ok) {
    std::cout << "copied " << result.copied << " games to " << IdxPathOf(operands[1]) << "\n";
  }
  if (result.commentsLost > 0) {
    messages.Show(MessageKind::kWarning,
                  std::to_string(result.commentsLost) + " comments could not be copied");
  }
  return RebuildExitCode(kName, result.ok, messages);
}

}  // namespace sorvi::cli
