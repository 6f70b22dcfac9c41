/*
 * Opens a database for reading its game list. It derives the .idx path, checks the file set, sets
 * the kind from the check and loads the game list. Each failure prints the command's error and
 * yields nullopt.
 */
#include "cli/listed_database.h"

#include "cli/cli_common.h"
#include "database/database_check.h"
#include "database/game_list.h"

namespace sorvi::cli {

std::optional<DatabaseState> OpenListedDatabase(std::string_view command, const std::string& path) {
  DatabaseState state;
  TerminalMessages messages;
  state.idxPath = IdxPathOf(path);
  const CheckResult r = CheckDatabase(state.idxPath, state, messages);
  // Any other check result refuses the database before its game list is read.
  if (r != CheckResult::kPlain && r != CheckResult::kPlus && r != CheckResult::kPlusBroken) {
    Fail(command, "cannot open " + state.idxPath + " (run 'sorvi check')");
    return std::nullopt;
  }
  state.kind = r == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  if (!LoadGameList(state)) {
    Fail(command, "cannot read " + state.idxPath);
    return std::nullopt;
  }
  return state;
}

}  // namespace sorvi::cli
