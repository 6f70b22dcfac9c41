// Mating moves played on the record and written in Japanese notation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matesolver/tume_board.h"
#include "model/kif_data.h"

namespace sorvi {

// Appends the move code after the move count for side, plays it and returns its
// MoveText, numbered with the new move count; the side mark follows
// SideOfMove(number, firstMoverOffset, handicap). Nothing (and the record unchanged) when
// the code does not fit the position or the record is full.
std::optional<std::string> AppendAndWrite(TKifData& kif, std::string_view code, Side side,
                                          int firstMoverOffset, char handicap,
                                          const MoveRecord* previous);

// The texts, from the side mark on, of a line of move codes played from the position of
// board with firstMover to move (even-game marks: ▲ side 1, △ side 2). Stops at the first
// code that does not fit.
std::vector<std::string> MateLineTexts(const SolverBoard& board, Side firstMover,
                                       const std::vector<std::string>& codes);

}  // namespace sorvi
