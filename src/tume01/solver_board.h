// The 100-byte solver board handed to tumi_h, and the answer it gives back.
//
// byte    content
// 0       0
// 1-81    piece on square j = (rank - 1) * 9 + file; side 1 positive, side 2 negative:
//         1 pawn 2 lance 3 knight 4 silver 5 gold 6 bishop 7 rook 8 king
//         9 promoted pawn 10 promoted lance 11 promoted knight 12 promoted silver
//         14 horse 15 dragon; 0 empty
// 82      0
// 83-89   side 1's hand: pawn, lance, knight, silver, gold, bishop, rook
// 90      0
// 91-97   side 2's hand, the same
// 98, 99  square j of side 1's and side 2's king, 255 when absent (not relied upon)
#pragma once

#include <optional>
#include <string>

#include "tume01/position.h"
#include "tume01/types.h"

namespace sorvi::tume {

constexpr int kSolverBoardSize = 100;

struct SolverBoardResult {
  std::optional<Position> position;  // the attacker is to move
  std::string error;
};

// target 1: side 1's king is to be mated (side 2 attacks); 0: side 2's king.
SolverBoardResult FromSolverBoard(const signed char* bytes, int target);

// The inverse, used by tests and benchmarks to build calls.
void ToSolverBoard(const Position& pos, signed char* bytes);

struct SolverAnswer {
  int from = 0;  // square j, or 100 + hand kind (1 pawn .. 7 rook) for a drop
  int to = 0;
  int promote = 0;
};
SolverAnswer ToSolverAnswer(Move m);

constexpr int SolverSquare(Square s) { return (RankOf(s) - 1) * 9 + FileOf(s); }

}  // namespace sorvi::tume
