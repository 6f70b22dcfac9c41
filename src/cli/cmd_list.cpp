#include <cstdio>
#include <iostream>

#include "cli/commands.h"
#include "cli/list_names.h"
#include "database/database_check.h"
#include "database/game_list.h"
#include "database/move_storage.h"
#include "model/notation.h"
#include "model/pieces.h"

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
  DatabaseSession moves(state.idxPath, DatabaseKind::kPlain, RecordFile::Access::kRead);
  for (const GameListEntry& e : state.gameList) {
    const std::optional<MoveSlots> slots = ReadMoveSlots(moves, e.recordNumber, e.chainNumber);
    char head[80];
    std::snprintf(head, sizeof head, "%7d  %04u/%02u/%02u  %5d %5d  %3d  ", e.recordNumber, e.year,
                  e.month, e.day, e.sentePlayer, e.gotePlayer, slots ? CountMoves(*slots) : 0);
    std::cout << head;
    PrintSjis(std::cout, names.Columns(e) + ResultName(e.result, e.handicap != 0) + "  " +
                             HandicapName(e.handicap));
    std::cout << "\n";
  }
  return kOk;
}

}  // namespace sorvi::cli
