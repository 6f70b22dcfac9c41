// Piece, hand and square codes shared by every part of the program.
//
// PieceKind: 0 empty; 1..14 side 1's 歩 と 香 成香 桂 成桂 銀 成銀 金 角 馬 飛 竜 玉;
// 15..28 the same pieces of side 2 (kind + 14).
// HandKind: 1..8 歩 香 桂 銀 金 角 飛 玉 as counted in a hand or in the piece box.
// SquareIndex: (file - 1) * 9 + rank, 1..81; index 0 is never a square.
#pragma once

#include <cstdint>
#include <string>

namespace sorvi {

using PieceKind = std::uint8_t;
using HandKind = std::uint8_t;
using Side = int;  // 1 = 先手 / 下手 (bottom), 2 = 後手 / 上手 (top)

namespace kind {
inline constexpr PieceKind kEmpty = 0;
inline constexpr PieceKind kPawn = 1, kTokin = 2, kLance = 3, kProLance = 4, kKnight = 5,
                           kProKnight = 6, kSilver = 7, kProSilver = 8, kGold = 9, kBishop = 10,
                           kHorse = 11, kRook = 12, kDragon = 13, kKing = 14;
inline constexpr PieceKind kSide2Offset = 14;
inline constexpr PieceKind kMax = 28;
}  // namespace kind

namespace hand {
inline constexpr HandKind kNone = 0, kPawn = 1, kLance = 2, kKnight = 3, kSilver = 4, kGold = 5,
                          kBishop = 6, kRook = 7, kKing = 8;
}

// Piece locations of a PieceEntry.
namespace location {
inline constexpr std::uint8_t kSide1Hand = 0;  // 1..9: on the board in that file
inline constexpr std::uint8_t kSide2Hand = 10;
inline constexpr std::uint8_t kPieceBox = 20;
}  // namespace location

constexpr bool IsValidKind(int k) { return k >= 1 && k <= kind::kMax; }
constexpr Side OwnerOf(PieceKind k) { return k < 15 ? 1 : 2; }
// The kind without its owner: 1..14 (0 stays 0).
constexpr PieceKind BaseKind(PieceKind k) { return k > 14 ? static_cast<PieceKind>(k - 14) : k; }
constexpr bool IsPromotable(PieceKind k) {
  const PieceKind b = BaseKind(k);
  return b == 1 || b == 3 || b == 5 || b == 7 || b == 10 || b == 12;
}
constexpr bool IsPromoted(PieceKind k) {
  const PieceKind b = BaseKind(k);
  return b == 2 || b == 4 || b == 6 || b == 8 || b == 11 || b == 13;
}
constexpr int SquareIndex(int file, int rank) { return (file - 1) * 9 + rank; }
constexpr bool IsSquare(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 9; }

HandKind HandKindOf(PieceKind k);   // 0 for 0 or an invalid kind
PieceKind KindOfHand(HandKind h);   // side-1 kind; 0 for an invalid HandKind
PieceKind Promote(PieceKind k);
PieceKind Demote(PieceKind k);
PieceKind CapturedKind(PieceKind k);  // owner flipped and demoted
PieceKind CycleEditKind(PieceKind k);

// Handicaps: index 0..14 <-> code character ('0'..'9', 'X', 'Y', 'Z', 'A', 'B').
inline constexpr int kHandicapCount = 15;
char HandicapCodeOf(int index);      // '0' for an index outside 0..14
int HandicapIndexOfCode(char code);  // 0 for an unknown code
std::string HandicapName(int index); // Shift-JIS; "？？" outside 0..14

}  // namespace sorvi
