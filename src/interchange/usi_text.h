// Moves and positions in the notation other shogi programs read (USI moves, SFEN), so
// that what a database holds can be checked with them.
#pragma once

#include <string>

#include "model/kif_data.h"
#include "model/pieces.h"
#include "model/position.h"

namespace sorvi {

// "7g7f", "8h2b+", "P*5e".
std::string UsiMove(const MoveRecord& move);

// Board ranks 1..9 each from file 9 to 1, the side to move (b = 先手 / 下手), both hands
// (先手 first, in the order R B G S N L P) and the number of the next move.
std::string Sfen(const Position& pos, Side toMove, int moveNumber);

// The SFEN of a handicap's start position, its first mover to move, move 1.
std::string StartSfen(char handicap);

// "position sfen <start> moves 7g7f 3c3d ...": the game's first `upTo` moves (all when
// negative) from its start position; no "moves" part before the first move.
std::string UsiPositionCommand(const TKifData& game, int upTo = -1);

// "position sfen <sfen>" of the position on display: the record at its current move.
std::string UsiCurrentPosition(const TKifData& game);

}  // namespace sorvi
