// One position held inside another: every occupied square of the pattern holds the same
// piece, and each hand holds at least as many pieces of each kind. Empty squares of the
// pattern are free. The position search and the duplicate search by final position
// both compare this way.
#pragma once

#include <utility>
#include <vector>

#include "database/move_slots.h"
#include "model/move_rules.h"

namespace sorvi {

struct PositionPattern {
  std::vector<std::pair<int, PieceKind>> squares;  // square, kind the position must have
  Hand sente{};                                    // at least these in the position's hands
  Hand gote{};
  bool anyInHand = false;

  bool HeldBy(const Board& board, const Hand& senteHand, const Hand& goteHand) const;
};

// The occupied squares of `board` as a short list, so that a test reads a few squares.
PositionPattern PatternOf(const Board& board, const Hand& senteHand, const Hand& goteHand);

}  // namespace sorvi
