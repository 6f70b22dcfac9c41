// Turning the moves of the in-memory game into their stored form.
#pragma once

#include "database/move_slots.h"

namespace sorvi {

class TKifData;

struct EncodedMoves {
  MoveSlots slots{};
  PlusMoveBlock block{};  // moves and times; comment references are stored separately
  int storedMoves = 0;
  // False when a move could not be played from the stored position (the game object
  // holds an impossible move); the slots then end before it.
  bool complete = true;
};

// Encodes moves 1..moveCount of the game (at most 512 slots including the handicap
// placeholder). Malformed move codes are skipped without using a slot.
EncodedMoves EncodeMoves(const TKifData& game);

// Puts the stored comment reference of each of the first `storedMoves` moves into the
// block entry of its slot.
void CopyCommentRefsIntoBlock(const TKifData& game, int storedMoves, PlusMoveBlock& block);

}  // namespace sorvi
