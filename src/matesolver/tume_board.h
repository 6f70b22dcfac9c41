// The solver board handed to tumi_h, built from the game record, and the answer read
// back as a move code.
//
// byte    content
// 0       0
// 1-81    solver code of the piece on square j = (rank - 1) * 9 + file, 0 when empty;
//         side 1: 1 歩 2 香 3 桂 4 銀 5 金 6 角 7 飛 8 玉 9 と 10 成香 11 成桂 12 成銀
//         14 馬 15 竜; side 2 the negative value
// 82      0
// 83-89   side 1's hand by HandKind 1..7 (歩 香 桂 銀 金 角 飛)
// 90      0
// 91-97   side 2's hand, the same
// 98, 99  square j of side 1's and side 2's king, 255 when there is none
// 100     0, never handed over
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/position.h"

namespace sorvi {

inline constexpr int kSolverBoardBytes = 101;
inline constexpr int kSolverBoardHanded = 100;  // bytes 0..99 go to the library
using SolverBoard = std::array<signed char, kSolverBoardBytes>;

// TumeTesu 0: no ply limit. After depth 1 the worker asks tumi_h once with depth 0, the
// library's "no limit", and the line it gives back tells the length.
inline constexpr int kTumeTesuNoLimit = 0;

// target 1: side 1's king is to be mated; 0: side 2's.
inline constexpr int kTargetSide1 = 1;
inline constexpr int kTargetSide2 = 0;

constexpr int SolverSquareOf(int file, int rank) { return (rank - 1) * 9 + file; }

// Pieces in the piece box are not counted; of several kings of a side on the board the
// highest-numbered entry gives the king square.
SolverBoard BuildSolverBoard(const Position& pos);

// The inverse, for positions that come from outside the record (the command line).
// Pieces the set cannot hold are left off. Board and hands are rebuilt.
Position PositionFromSolverBoard(const SolverBoard& board);

// Active kings of the target's side standing on the board.
int CountTargetKings(const Position& pos, int target);

// The first move of an answer as a move code ("7776 ", "0552 ", "2822+"); nothing when
// the library answered squares or hand kinds that do not exist.
std::optional<std::string> DecodeSolverMove(int from, int to, int promote);

}  // namespace sorvi
