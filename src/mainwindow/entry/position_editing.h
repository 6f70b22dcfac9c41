// The position editor's changes to the piece table: putting a carried piece down, the
// stand commands, swapping the sides and turning a piece over. Each leaves the board and
// hands rebuilt. Pieces in a hand or the piece box are always unpromoted; those in the
// box belong to side 1.
#pragma once

#include "mainwindow/board/board_hit.h"
#include "model/position.h"

namespace sorvi {

// Puts piece `entry`, picked up at `origin` (its entry as it was then), down at the
// target. A piece standing on the target square makes way: to the stand the carried
// piece came from, or, for a piece carried from the board, to the carrier's hand. False
// when nothing changes (no target, or the piece's own square).
bool PutDownInEditing(Position& position, int entry, const PieceEntry& origin, const BoardHit& target);

// 後手持駒へ移動 / 先手持駒へ移動: every piece of the box but the kings to that hand.
void MoveBoxToHand(Position& position, Side side);
// 不要駒置き場へ移動: every piece of that hand to the box.
void MoveHandToBox(Position& position, Side side);

// Every piece changes owner, the hands change places and the board turns half round;
// the box stays as it is. Twice gives the position back.
void SwapSides(Position& position);

// Right-click on a piece on the board: the next kind of the editing cycle.
void TurnPieceOver(Position& position, int entry);

}  // namespace sorvi
