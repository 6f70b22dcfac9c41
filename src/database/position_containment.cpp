/*
 * Tests whether a position contains a pattern taken from another position. Each listed square must
 * match exactly, and each hand must hold at least the pattern's counts.
 */
#include "database/position_containment.h"

namespace sorvi {

namespace {

bool HandHolds(const Hand& position, const Hand& pattern) {
  // Only kinds 1 to 8 are compared; index 0 is never read.
  for (int kind = 1; kind <= 8; ++kind) {
    if (position[kind] < pattern[kind]) return false;
  }
  return true;
}

}  // namespace

bool PositionPattern::HeldBy(const Board& board, const Hand& senteHand,
                             const Hand& goteHand) const {
  for (const auto& [square, kind] : squares) {
    if (board[square] != kind) return false;
  }
  // When the pattern has nothing in either hand, the hands are not compared at all.
  return !anyInHand || (HandHolds(senteHand, sente) && HandHolds(goteHand, gote));
}

PositionPattern PatternOf(const Board& board, const Hand& senteHand, const Hand& goteHand) {
  PositionPattern p;
  p.sente = senteHand;
  p.gote = goteHand;
  // Only occupied squares are listed, so empty pattern squares accept any piece.
  for (int s = 1; s <= 81; ++s) {
    if (board[s] != 0) p.squares.emplace_back(s, board[s]);
  }
  for (int kind = 1; kind <= 8; ++kind) {
    p.anyInHand = p.anyInHand || senteHand[kind] > 0 || goteHand[kind] > 0;
  }
  return p;
}

}  // namespace sorvi
