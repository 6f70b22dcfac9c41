// sorvi delete DB N...: the set rebuilt without games N (counting from 1).
#include <iostream>
#include <optional>

#include "cli/commands.h"
#include "cli/game_numbers.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/game_edits.h"

namespace sorvi::cli {

int RunDelete(Args args) {
  constexpr std::string_view kName = "delete";
  const std::optional<CommandLine> line = SplitCommandLine(kName, args, {});
  if (!line) return kUsage;
  const std::vector<std::string>& operands = line->operands;
  if (operands.size() < 2 || !NamesDatabase(operands[0])) {
    return Fail(kName, "expected a database path and game numbers (see --help)", kUsage);
  }
  std::optional<std::vector<std::int32_t>> games =
      ParseGameNumbers(kName, {operands.begin() + 1, operands.end()});
  if (!games) return kUsage;
  ConsentingMessages messages;
  std::optional<DatabaseState> state = OpenForRebuild(kName, operands[0], messages);
  if (!state || !GamesExist(kName, *games, state->gameCount)) return kFailed;
  messages.ForgetProblems();
  if (!EnoughSpaceForRebuild(state->idxPath, state->kind)) {
    messages.Show(MessageKind::kWarning,
                  "ディスクの空き容量が不十分のため\r\r削除処理が行えません。");
    return kFailed;
  }
  const std::int64_t before = state->gameCount;
  const bool done = DeleteGames(*state, *games, messages);
  const int code = RebuildExitCode(kName, done, messages);
  if (done) {
    std::cout << "deleted " << before - state->gameCount << " games, " << state->gameCount
              << " left\n";
  }
  return code;
}

}  // namespace sorvi::cli
