// sorvi convert DB [--dat DIR]: a plain database becomes a plus one.
#include <optional>

#include "cli/commands.h"
#include "cli/list_names.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/master_players.h"
#include "database/plus_conversion.h"

namespace sorvi::cli {

int RunConvert(Args args) {
  std::optional<std::string> dat;
  const std::vector<std::string> operands = TakeDatOption(args, dat);
  for (const std::string& a : operands) {
    if (a.starts_with("-")) return Fail("convert", "unknown option " + a, kUsage);
  }
  if (operands.size() != 1 || !NamesDatabase(operands[0]) || NamesPlusIndex(operands[0])) {
    return Fail("convert", "expected the path of one plain database's .idx (see --help)", kUsage);
  }
  LineProgress progress;
  ConsentingMessages messages(&progress);
  const std::optional<DatabaseState> state = OpenForRebuild("convert", operands[0], messages);
  if (!state) return kFailed;
  messages.ForgetProblems();
  if (state->kind == DatabaseKind::kPlus) {
    return Fail("convert", state->idxPath + " is a plus database already");
  }
  // Without a player table every game converts with the unregistered name.
  PlayerTable players;
  if (const std::optional<std::string> folder = ListDatFolder(dat, state->idxPath)) {
    LoadPlayerTable(*folder, PlayerOrder::kByName, players, messages);
  }
  const bool done = ConvertToPlus(state->idxPath, players, progress, messages);
  progress.Clear();
  return RebuildExitCode("convert", done, messages);
}

}  // namespace sorvi::cli
