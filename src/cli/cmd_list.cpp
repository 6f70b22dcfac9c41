/*
 * Prints the games of one database. TakeDatOption removes a --dat folder from the arguments, the
 * single remaining path is opened, and its game lines are printed with names from the master files
 * that ListDatFolder chooses.
 */
#include "cli/commands.h"
#include "cli/game_lines.h"
#include "cli/list_names.h"
#include "cli/listed_database.h"

namespace sorvi::cli {

int RunList(Args args) {
  std::optional<std::string> dat;
  const std::vector<std::string> paths = TakeDatOption(args, dat);
  if (paths.size() != 1) return Fail("list", "expected one database path (see --help)", kUsage);
  const std::optional<DatabaseState> state = OpenListedDatabase("list", paths[0]);
  if (!state) return kFailed;
  TerminalMessages messages;
  ListNames names(ListDatFolder(dat, state->idxPath), *state, messages);
  PrintGameLines(*state, names);
  return kOk;
}

}  // namespace sorvi::cli
