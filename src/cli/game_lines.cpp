/*
 * Prints one fixed-layout line per game for the commands that list games. GameLinePrinter opens
 * the move file once. Each Print reads that game's move slots to count its moves, then writes a
 * numeric head, the ListNames columns, the result, the handicap and the caller's suffix.
 * PrintGameLines runs one printer over the state's whole game list.
 */
#include "cli/game_lines.h"

#include <cstdio>
#include <iostream>

#include "database/move_storage.h"
#include "model/notation.h"
#include "model/pieces.h"

namespace sorvi::cli {

// The move file is opened as plain whatever state.kind is: only move slots are read here, and
// ListNames opens the .ipx itself.
GameLinePrinter::GameLinePrinter(const DatabaseState& state, ListNames& names)
    : moves_(state.idxPath, DatabaseKind::kPlain, RecordFile::Access::kRead), names_(names) {}

void GameLinePrinter::Print(const GameListEntry& e, std::string_view suffix) {
  // When the slots cannot be read, the move count column shows 0.
  const std::optional<MoveSlots> slots = ReadMoveSlots(moves_, e.recordNumber, e.chainNumber);
  char head[80];
  // Record 12 of 2001/3/5 between players 4 and 7 with 95 moves gives "     12  2001/03/05      4
  // 7   95  "; snprintf cuts anything past 79 characters.
  std::snprintf(head, sizeof head, "%7d  %04u/%02u/%02u  %5d %5d  %3d  ", e.recordNumber, e.year,
                e.month, e.day, e.sentePlayer, e.gotePlayer, slots ? CountMoves(*slots) : 0);
  std::cout << head;
  // The second argument of ResultName is whether the game has a handicap; the Shift-JIS text goes
  // through PrintSjis, while the ASCII suffix is written as it is.
  PrintSjis(std::cout, names_.Columns(e) + ResultName(e.result, e.handicap != 0) + "  " +
                           HandicapName(e.handicap));
  std::cout << suffix << "\n";
}

void PrintGameLines(const DatabaseState& state, ListNames& names) {
  GameLinePrinter printer(state, names);
  for (const GameListEntry& e : state.gameList) printer.Print(e);
}

}  // namespace sorvi::cli
