#include <cstdio>
#include <iostream>

#include "cli/commands.h"
#include "database/database_check.h"
#include "database/game_list.h"
#include "model/notation.h"
#include "model/pieces.h"

namespace sorvi::cli {

int RunList(Args args) {
  if (args.size() != 1) return Fail("list", "expected one database path (see --help)", kUsage);
  DatabaseState state;
  TerminalMessages messages;
  state.idxPath = IdxPathOf(args[0]);
  const CheckResult r = CheckDatabase(state.idxPath, state, messages);
  if (r != CheckResult::kPlain && r != CheckResult::kPlus && r != CheckResult::kPlusBroken) {
    return Fail("list", "cannot open " + state.idxPath + " (run 'sorvi check')");
  }
  if (!LoadGameList(state)) return Fail("list", "cannot read " + state.idxPath);
  for (const GameListEntry& e : state.gameList) {
    char head[64];
    std::snprintf(head, sizeof head, "%7d  %04u/%02u/%02u  %5d %5d  ", e.recordNumber, e.year,
                  e.month, e.day, e.sentePlayer, e.gotePlayer);
    std::cout << head;
    PrintSjis(std::cout, ResultName(e.result, e.handicap != 0) + "  " + HandicapName(e.handicap));
    std::cout << "\n";
  }
  return kOk;
}

}  // namespace sorvi::cli
