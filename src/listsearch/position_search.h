// The position condition of the search: does a stored game pass through a position?
// Only the pieces of the target count: its empty squares are free, and a hand of the
// game may hold more than the target's.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "database/move_slots.h"
#include "database/position_containment.h"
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

// A query prepared for many games: the target's occupied squares as a short list (a
// scan tests a few squares per move, not 81) and the start positions of every handicap.
class PositionMatcher {
 public:
  explicit PositionMatcher(const PositionQuery& query);

  // Replays the game's first move record (slots 1..256) from the start position of its
  // handicap and returns the slot of the last move played when the position first holds
  // the target: 0 for an even game's start, 1 for a handicap game's. nullopt when it
  // never does within the limit, or a slot cannot be played (the game ends there).
  std::optional<int> MatchedPly(const MoveSlots& slots, int handicapIndex) const;
  // The same on the 512 bytes of the first move record as stored (two bytes a slot), so
  // that a scan reads only the slots it plays.
  std::optional<int> MatchedPly(const std::uint8_t* record, int handicapIndex) const;

  bool Holds(const Board& board, const Hand& senteHand, const Hand& goteHand) const;

 private:
  template <typename SlotAt>
  std::optional<int> Replay(SlotAt slotAt, int handicapIndex) const;

  PositionPattern direct_;
  std::optional<PositionPattern> reversed_;
  int plyLimit_;
  struct Start {
    Board board{};
    Hand sente{}, gote{};
  };
  std::vector<Start> starts_;  // by handicap index
};

// One game, one query (a matcher made for the call).
std::optional<int> MatchedPly(const MoveSlots& slots, int handicapIndex,
                              const PositionQuery& query);

}  // namespace sorvi
