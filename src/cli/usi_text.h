// Moves and positions in the notation other shogi programs read (USI moves, SFEN), so
// that what a database holds can be checked with them.
#pragma once

#include <string>

#include "model/kif_data.h"
#include "model/position.h"

namespace sorvi::cli {

// "7g7f", "8h2b+", "P*5e".
std::string UsiMove(const MoveRecord& move);

// Board ranks 1..9 each from file 9 to 1, the side to move (b = 先手 / 下手), both hands
// (先手 first, in the order R B G S N L P) and the number of the next move.
std::string Sfen(const Position& pos, Side toMove, int moveNumber);

}  // namespace sorvi::cli
