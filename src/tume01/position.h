// A shogi position as the mate engine sees it: board, both hands, side to move and a
// Zobrist key of the board and side (hands are kept apart so the table can compare them).
#pragma once

#include <array>
#include <cstdint>

#include "tume01/hand.h"
#include "tume01/types.h"

namespace sorvi::tume {

class Position {
 public:
  Position() { Clear(); }

  void Clear();
  void Put(Square s, Piece p);
  void SetHand(Color c, Hand h) { hands_[c] = h; }
  void SetSideToMove(Color c);

  Piece At(Square s) const { return board_[s]; }
  Hand HandOf(Color c) const { return hands_[c]; }
  Square KingSquare(Color c) const { return kingSquare_[c]; }
  Color SideToMove() const { return sideToMove_; }
  std::uint64_t Key() const { return key_; }

  // Plays a move known to be pseudo-legal; returns the captured piece for UndoMove.
  Piece DoMove(Move m);
  void UndoMove(Move m, Piece captured);

  bool IsAttacked(Square s, Color by) const;
  bool InCheck(Color c) const {
    return kingSquare_[c] >= 0 && IsAttacked(kingSquare_[c], Opponent(c));
  }
  // Squares of the pieces of `by` that attack s; returns how many (at most max).
  int AttackersOf(Square s, Color by, Square* out, int max) const;
  bool HasUnpromotedPawnOnFile(Color c, int file) const;
  // Piece count per kind on board and in hands, for validation.
  int CountOf(PieceType handType) const;

 private:
  std::array<Piece, kSquareCount> board_{};
  std::array<Hand, 2> hands_{};
  std::array<Square, 2> kingSquare_{-1, -1};
  Color sideToMove_ = kBlack;
  std::uint64_t key_ = 0;
};

}  // namespace sorvi::tume
