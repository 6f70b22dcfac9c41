// A bare position with a 64-bit key (Zobrist) kept up to date move by move, so that a
// scan compares one number per ply and looks at the board only when the keys agree.
#pragma once

#include <cstdint>

#include "database/move_slots.h"
#include "explorer/explorer_position.h"

namespace sorvi {

using PositionKey = std::uint64_t;

// The key of a position; equal positions have equal keys.
PositionKey KeyOf(const ExplorerPosition& p);

class KeyedPosition {
 public:
  explicit KeyedPosition(const ExplorerPosition& start);

  const ExplorerPosition& Position() const { return position_; }
  PositionKey Key() const { return key_; }

  // Plays stored slot k (odd = sente) as ApplySlot does, with the same checks; false,
  // with the position unchanged, for a slot that cannot be played there. The handicap
  // placeholder in slot 1 passes the move to side 2.
  bool Apply(int k, MoveSlot slot);

 private:
  void SetSquare(int square, PieceKind kind);
  void SetHandCount(Side side, HandKind kind, int count);

  ExplorerPosition position_;
  PositionKey key_ = 0;
};

}  // namespace sorvi
