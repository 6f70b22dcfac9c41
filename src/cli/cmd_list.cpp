#include "cli/commands.h"
#include "cli/game_lines.h"
#include "cli/list_names.h"
#include "database/database_check.h"
#include "database/game_list.h"

namespace sorvi::cli {

int RunList(Args args) {
  std::optional<std::string> dat;
  const std::vector<std::string> paths = TakeDatOption(args, dat);
  if (paths.size() != 1) return Fail("list", "expected one database path (see --help)", kUsage);
  DatabaseState state;
  TerminalMessages messages;
  state.idxPath = IdxPathOf(paths[0]);
  const CheckResult r = CheckDatabase(state.idxPath, state, messages);
  if (r != CheckResult::kPlain && r != CheckResult::kPlus && r != CheckResult::kPlusBroken) {
    return Fail("list", "cannot open " + state.idxPath + " (run 'sorvi check')");
  }
  // Inconsistent plus files are not trusted for names.
  state.kind = r == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  if (!LoadGameList(state)) return Fail("list", "cannot read " + state.idxPath);
  ListNames names(ListDatFolder(dat, state.idxPath), state, messages);
  PrintGameLines(state, names);
  return kOk;
}

}  // namespace sorvi::cli
