// Boards for rule and notation tests, set up piece by piece.
#pragma once

#include <initializer_list>

#include "model/move_rules.h"
#include "model/pieces.h"

namespace sorvi::testing {

struct Placed {
  int file;
  int rank;
  PieceKind kind;
};

inline Board BoardOf(std::initializer_list<Placed> pieces) {
  Board board{};
  for (const Placed& p : pieces) board[SquareIndex(p.file, p.rank)] = p.kind;
  return board;
}

// The side-2 kind of a side-1 kind.
constexpr PieceKind Gote(PieceKind k) { return static_cast<PieceKind>(k + kind::kSide2Offset); }

}  // namespace sorvi::testing
