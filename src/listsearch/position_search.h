// The position condition of the search: does a stored game pass through a position?
// Only the pieces of the target count: its empty squares are free, and a hand of the
// game may hold more than the target's.
#pragma once

#include <optional>

#include "database/move_slots.h"
#include "model/move_rules.h"

namespace sorvi {

struct PositionTarget {
  Board board{};  // by SquareIndex
  Hand senteHand{};
  Hand goteHand{};
};

enum class PositionMatch {
  kSame,          // 同一局面
  kAlsoReversed,  // 類似局面（反転）: also the target turned round with the sides exchanged
};

inline constexpr int kWholeGamePlies = 512;

struct PositionQuery {
  PositionTarget target;
  PositionMatch match = PositionMatch::kSame;
  int plyLimit = 50;  // moves played at most; kWholeGamePlies for 終局まで
};

// True when the position holds the target (see above).
bool HoldsTarget(const Board& board, const Hand& senteHand, const Hand& goteHand,
                 const PositionTarget& target, PositionMatch match);

// Replays the game's first move record (slots 1..256) from the start position of its
// handicap and returns the slot of the last move played when the position first holds
// the target: 0 for an even game's start, 1 for a handicap game's. nullopt when it
// never does within the limit, or a slot cannot be played (the game ends there).
std::optional<int> MatchedPly(const MoveSlots& slots, int handicapIndex,
                              const PositionQuery& query);

}  // namespace sorvi
