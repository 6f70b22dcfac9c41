/*
 * Converts between piece kinds, hand kinds and handicap codes. It uses small lookup tables and the
 * kind numbering, in which each promotable kind is directly followed by its promoted kind and side
 * 2 adds 14.
 */
#include "model/pieces.h"

#include <array>

namespace sorvi {

namespace {

// Side-1 base kind (1..14) -> HandKind.
constexpr std::array<HandKind, 15> kHandOfBase = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8};
constexpr std::array<PieceKind, 9> kKindOfHand = {0, 1, 3, 5, 7, 9, 10, 12, 14};

struct HandicapInfo {
  char code;
  const char* name;
};
constexpr std::array<HandicapInfo, kHandicapCount> kHandicaps = {{
    {'0', "平手"},
    {'1', "香落ち"},
    {'2', "角落ち"},
    {'3', "飛車落ち"},
    {'4', "飛香落ち"},
    {'5', "二枚落ち"},
    {'6', "四枚落ち"},
    {'7', "六枚落ち"},
    {'8', "八枚落ち"},
    {'9', "十枚落ち"},
    {'X', "裸玉"},
    {'Y', "右香落ち"},
    {'Z', "歩三兵"},
    {'A', "九枚(左金)落ち"},
    {'B', "九枚(右金)落ち"},
}};

}  // namespace

// A promoted kind maps to the hand kind of its base; for example, 成銀 (8) gives 4 (銀).
HandKind HandKindOf(PieceKind k) { return IsValidKind(k) ? kHandOfBase[BaseKind(k)] : 0; }

PieceKind KindOfHand(HandKind h) { return h <= 8 ? kKindOfHand[h] : PieceKind{0}; }

PieceKind Promote(PieceKind k) { return IsPromotable(k) ? static_cast<PieceKind>(k + 1) : k; }

PieceKind Demote(PieceKind k) { return IsPromoted(k) ? static_cast<PieceKind>(k - 1) : k; }

PieceKind CapturedKind(PieceKind k) {
  if (!IsValidKind(k)) return k;
  const PieceKind d = Demote(k);
  // Demote, then flip the owner: side-2 馬 (25) becomes 24, then 10, a side-1 角.
  return d < 15 ? static_cast<PieceKind>(d + 14) : static_cast<PieceKind>(d - 14);
}

PieceKind CycleEditKind(PieceKind k) {
  if (!IsValidKind(k)) return k;
  // The kind cycles through promotion and a change of side: 歩 1 → 2 → 15 → 16 → 1, while 金 simply
  // alternates 9 ↔ 23.
  return IsPromotable(k) ? Promote(k) : CapturedKind(k);
}

char HandicapCodeOf(int index) {
  return index >= 0 && index < kHandicapCount ? kHandicaps[index].code : '0';
}

int HandicapIndexOfCode(char code) {
  for (int i = 0; i < kHandicapCount; ++i) {
    if (kHandicaps[i].code == code) return i;
  }
  // An unknown code is treated as 平手, index 0.
  return 0;
}

std::string HandicapName(int index) {
  return index >= 0 && index < kHandicapCount ? kHandicaps[index].name : "？？";
}

}  // namespace sorvi
