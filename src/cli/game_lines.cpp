#include "cli/game_lines.h"

#include <cstdio>
#include <iostream>

#include "database/database_session.h"
#include "database/move_storage.h"
#include "model/notation.h"
#include "model/pieces.h"

namespace sorvi::cli {

void PrintGameLines(const DatabaseState& state, ListNames& names) {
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
}

}  // namespace sorvi::cli
