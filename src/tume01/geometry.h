// Board geometry computed at compile time: neighbours, knight jumps, lines between squares,
// and how each piece moves.
#pragma once

#include <array>
#include <cstdint>

#include "tume01/types.h"

namespace sorvi::tume {

// Eight directions as (file delta, rank delta); the opposite of d is d ^ 1.
constexpr int kDirectionCount = 8;
constexpr int kDirFile[kDirectionCount] = {0, 0, -1, 1, -1, 1, 1, -1};
constexpr int kDirRank[kDirectionCount] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int Reverse(int dir) { return dir ^ 1; }

constexpr Square Offset(Square s, int df, int dr) {
  const int f = FileOf(s) + df;
  const int r = RankOf(s) + dr;
  return (f < 1 || f > 9 || r < 1 || r > 9) ? -1 : MakeSquare(f, r);
}

struct Geometry {
  std::int8_t neighbor[kSquareCount][kDirectionCount];
  std::int8_t knight[2][kSquareCount][2];             // per colour the two jumps, -1 when off board
  std::int8_t direction[kSquareCount][kSquareCount];  // direction from a to b on a line, else -1
  std::int8_t distance[kSquareCount][kSquareCount];   // steps along that line
};

constexpr Geometry MakeGeometry() {
  Geometry g{};
  for (Square s = 0; s < kSquareCount; ++s) {
    for (int d = 0; d < kDirectionCount; ++d) {
      g.neighbor[s][d] = std::int8_t(Offset(s, kDirFile[d], kDirRank[d]));
    }
    for (int side = 0; side < 2; ++side) {
      const int dr = side == kBlack ? -2 : 2;
      g.knight[side][s][0] = std::int8_t(Offset(s, -1, dr));
      g.knight[side][s][1] = std::int8_t(Offset(s, 1, dr));
    }
    for (Square t = 0; t < kSquareCount; ++t) {
      g.direction[s][t] = -1;
      g.distance[s][t] = 0;
    }
    for (int d = 0; d < kDirectionCount; ++d) {
      int steps = 0;
      for (Square t = Offset(s, kDirFile[d], kDirRank[d]); t >= 0;
           t = Offset(t, kDirFile[d], kDirRank[d])) {
        g.direction[s][t] = std::int8_t(d);
        g.distance[s][t] = std::int8_t(++steps);
      }
    }
  }
  return g;
}

inline constexpr Geometry kGeometry = MakeGeometry();

// Step and slide directions of every piece code, as bit masks over the eight directions.
struct PieceMoves {
  std::uint8_t step[kPieceCodeCount];
  std::uint8_t slide[kPieceCodeCount];
};

constexpr std::uint8_t FlipMask(std::uint8_t m) {
  constexpr int kFlip[kDirectionCount] = {1, 0, 2, 3, 7, 6, 5, 4};
  std::uint8_t r = 0;
  for (int d = 0; d < kDirectionCount; ++d) {
    if (m & (1 << d)) r |= std::uint8_t(1 << kFlip[d]);
  }
  return r;
}

constexpr PieceMoves MakePieceMoves() {
  constexpr std::uint8_t kGoldSteps = 0b0101'1111;  // directions 0, 1, 2, 3, 4, 6
  // none pawn lance knight silver bishop rook gold king, the four promoted smalls, horse, dragon
  constexpr std::uint8_t kBlackStep[kPieceTypeCount] = {
      0,    0b0000'0001, 0,          0,          0b1111'0001, 0,    0,   kGoldSteps,
      0xFF, kGoldSteps,  kGoldSteps, kGoldSteps, kGoldSteps,  0x0F, 0xF0};
  constexpr std::uint8_t kBlackSlide[kPieceTypeCount] = {0, 0, 0b0000'0001, 0, 0, 0xF0, 0x0F, 0,
                                                         0, 0, 0,           0, 0, 0xF0, 0x0F};
  PieceMoves pm{};
  for (int t = 0; t < kPieceTypeCount; ++t) {
    pm.step[MakePiece(kBlack, PieceType(t))] = kBlackStep[t];
    pm.slide[MakePiece(kBlack, PieceType(t))] = kBlackSlide[t];
    pm.step[MakePiece(kWhite, PieceType(t))] = FlipMask(kBlackStep[t]);
    pm.slide[MakePiece(kWhite, PieceType(t))] = FlipMask(kBlackSlide[t]);
  }
  pm.step[kNoPiece] = pm.slide[kNoPiece] = 0;
  return pm;
}

inline constexpr PieceMoves kPieceMoves = MakePieceMoves();

static_assert(kPieceMoves.step[MakePiece(kBlack, kPawn)] == 1);
static_assert(kPieceMoves.step[MakePiece(kWhite, kPawn)] == 2);
static_assert(kPieceMoves.step[MakePiece(kBlack, kGold)] == 0b0101'1111);
static_assert(kPieceMoves.slide[MakePiece(kWhite, kLance)] == 2);

}  // namespace sorvi::tume
