/*
 * Computes where pieces in hand sit on a stand and which kind a stand pixel belongs to.
 * LayOutStand groups the given entries by hand kind and builds StandMetrics once, with holdsKing
 * set when a king is among them. For each kind HandOrigin gives the first position and StandStep
 * the spacing, moving right on the bottom stand and left on the top. HandKindAt is the inverse
 * used for clicks, mapping a pixel to a cell of the same grid, with the king row split in thirds.
 */
#include "mainwindow/board/stand_layout.h"

#include <algorithm>
#include <array>

namespace sorvi {

namespace {

bool InKingRow(HandKind k) { return k == hand::kRook || k == hand::kBishop || k == hand::kKing; }

// Slot of the split first row on the bottom stand: 飛 0, 角 1, 玉 2.
int BottomKingRowSlot(HandKind k) { return k == hand::kRook ? 0 : k == hand::kBishop ? 1 : 2; }

}  // namespace

Pixel HandOrigin(StandPlace place, HandKind k, const StandMetrics& m) {
  const int w = m.standWidth;
  if (m.holdsKing && InKingRow(k)) {
    const int bottomSlot = BottomKingRowSlot(k);
    // Bottom split row: slots start at thirds of the width. Example: width 180 and cw 42 put the
    // rook at x 2, the bishop at 62 and the king at 122.
    if (place == StandPlace::kBottom) return {bottomSlot * (w / 3) + m.cw / 9 - 2, 0};
    const int topSlot = 2 - bottomSlot;
    // Top split row sits on the last row, one pitch left of each slot's right edge. With width 180
    // and cw 42 the rook lands at x 141 and the king at 21.
    return {(w / 3) * (topSlot + 1) - m.cw * 10 / 9 + 7, 3 * m.ch};
  }
  if (place == StandPlace::kBottom) {
    // The bottom stand counts rows up from the last row; the top formula below counts them down
    // from the first, so the top grid is the bottom one turned round.
    return {m.cw / 9 + ((k - 1) % 2) * (w / 2) - 2, (3 - k / 2) * m.ch};
  }
  return {((k % 2) + 1) * (w / 2) - m.cw * 10 / 9 + 7, (k / 2) * m.ch};
}

int StandStep(HandKind k, int count, const StandMetrics& m) {
  const int cw = m.cw;
  // One or two pieces sit a full pitch apart, or a third of a pitch in the split king row.
  if (count <= 2) return m.holdsKing && InKingRow(k) ? cw / 3 : cw;
  if (count == 3) return k == hand::kPawn ? cw : cw / 2 + 1;
  if (count == 4) return k == hand::kPawn ? cw : cw / 3 + 1;
  // Five or more squeeze to fit the width. Example: cw 42, width 180, count 5 gives (44*5 + 14 -
  // 180) / 5 = 10, a step of 32, so the fifth piece starts 128 pixels after the first.
  return cw - ((cw + 2) * count + cw / 3 - m.standWidth) / count;
}

std::optional<HandKind> HandKindAt(StandPlace place, Pixel p, const StandMetrics& m,
                                   int standHeight) {
  // Also keeps the division by ch below from dividing by zero.
  if (p.x < 0 || p.y < 0 || p.x >= m.standWidth || p.y >= standHeight || m.ch <= 0) {
    return std::nullopt;
  }
  // Pixels below the fourth row count as row 3.
  int row = std::min(p.y / m.ch, 3);
  if (place == StandPlace::kTop) row = 3 - row;
  // The top stand mirrors the column as well as the row.
  const int column =
      place == StandPlace::kBottom ? (p.x * 2 / m.standWidth) : 1 - (p.x * 2 / m.standWidth);
  if (row == 0 && m.holdsKing) {
    // Same thirds as the split row in HandOrigin.
    int slot = p.x * 3 / m.standWidth;
    if (place == StandPlace::kTop) slot = 2 - slot;
    constexpr std::array<HandKind, 3> kSlots = {hand::kRook, hand::kBishop, hand::kKing};
    return kSlots[static_cast<std::size_t>(std::clamp(slot, 0, 2))];
  }
  // Rows from the stand's own top: 飛 角 / 金 銀 / 桂 香 / 歩.
  constexpr std::array<std::array<HandKind, 2>, 4> kGrid = {{{hand::kRook, hand::kBishop},
                                                             {hand::kGold, hand::kSilver},
                                                             {hand::kKnight, hand::kLance},
                                                             {hand::kPawn, hand::kNone}}};
  const HandKind k = kGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  // The empty cell beside the pawn is not a kind.
  if (k == hand::kNone) return std::nullopt;
  return k;
}

std::vector<StandPiece> LayOutStand(StandPlace place, const std::vector<int>& entries,
                                    const Position& position, int standWidth,
                                    const BoardGeometry& geometry) {
  std::array<std::vector<int>, 9> byKind;
  for (int e : entries) {
    // Entries outside the table and kinds outside pawn..king are ignored.
    if (e < 1 || e > kPieceCount) continue;
    const HandKind k = position.pieces[static_cast<std::size_t>(e)].rank;
    if (k >= hand::kPawn && k <= hand::kKing) byKind[k].push_back(e);
  }
  // The king check covers every given entry, so one king splits the first row for the rook and
  // bishop too.
  StandMetrics m{standWidth, geometry.Cw(), geometry.Ch(), !byKind[hand::kKing].empty()};
  std::vector<StandPiece> placed;
  for (HandKind k = hand::kPawn; k <= hand::kKing; ++k) {
    std::vector<int>& group = byKind[k];
    if (group.empty()) continue;
    // Descending order puts the highest entry at the origin, drawn first, so lower entries overlap
    // it.
    std::sort(group.rbegin(), group.rend());
    const Pixel origin = HandOrigin(place, k, m);
    const int step = StandStep(k, static_cast<int>(group.size()), m);
    const int direction = place == StandPlace::kBottom ? 1 : -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      placed.push_back({group[i], {origin.x + direction * step * static_cast<int>(i), origin.y}});
    }
  }
  return placed;
}

}  // namespace sorvi
