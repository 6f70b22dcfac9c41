/*
 * Maps a point of the board view to what lies under it. HitTest converts view coordinates to
 * layout pixels through the scale, then tries the board, the unused-piece stand while it is shown,
 * and the bottom and top stands, in that order. The board and the unused stand settle the result
 * whenever they contain the point, even when no square or kind lies there. Stand hits go through
 * HandKindAt, with metrics built from the piece geometry and from whether a king sits in that
 * stand's location.
 */
#include "mainwindow/board/board_hit.h"

#include <optional>

#include "mainwindow/board/stand_layout.h"

namespace sorvi {

namespace {

// True when an active piece in the given location has the king's hand kind in its rank field; for
// pieces off the board the rank field carries the hand kind, as LayOutStand also reads it.
bool KingIn(const Position& position, std::uint8_t location) {
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& p = position.pieces[static_cast<std::size_t>(e)];
    if (p.active && p.location == location && p.rank == hand::kKing) return true;
  }
  return false;
}

std::uint8_t HandLocation(Side side) {
  return side == 1 ? location::kSide1Hand : location::kSide2Hand;
}

// The kind under a layout pixel of a stand; the split first row depends on a king there.
std::optional<HandKind> StandKindAt(const BoardHitContext& c, const LayoutRect& r, StandPlace place,
                                    std::uint8_t location, Pixel at) {
  if (!r.Contains(at)) return std::nullopt;
  const StandMetrics m{r.width, c.geometry.Cw(), c.geometry.Ch(), KingIn(c.position, location)};
  return HandKindAt(place, {at.x - r.left, at.y - r.top}, m, r.height);
}

}  // namespace

BoardHit HitTest(const BoardHitContext& c, double viewX, double viewY) {
  const WindowLayout& l = c.layout;
  const Pixel at = c.scale.ToLayout(viewX, viewY);
  BoardHit hit;
  // A point on the board picture but off the grid returns kNothing, so the stands are not
  // consulted.
  if (l.board.Contains(at)) {
    if (auto square = c.geometry.SquareAt({at.x - l.board.left, at.y - l.board.top}, c.flipped)) {
      hit = {BoardHit::Target::kSquare, square->first, square->second, 0, 0};
    }
    return hit;
  }
  // While shown, the unused-piece stand lies over the move list.
  if (c.showUnusedStand && l.unusedStand.Contains(at)) {
    // Pieces in the box are laid out as on a bottom stand, so the hit uses the same place.
    if (auto k = StandKindAt(c, l.unusedStand, StandPlace::kBottom, location::kPieceBox, at)) {
      hit = {BoardHit::Target::kPieceBox, 0, 0, 0, *k};
    }
    return hit;
  }
  // When flipped, side 2 sits at the bottom; 3 minus a side gives the other one.
  const Side bottomSide = c.flipped ? 2 : 1;
  const Side topSide = 3 - bottomSide;
  if (auto k = StandKindAt(c, l.bottomStand, StandPlace::kBottom, HandLocation(bottomSide), at)) {
    hit = {BoardHit::Target::kHand, 0, 0, bottomSide, *k};
  } else if (auto k2 = StandKindAt(c, l.topStand, StandPlace::kTop, HandLocation(topSide), at)) {
    hit = {BoardHit::Target::kHand, 0, 0, topSide, *k2};
  }
  return hit;
}

}  // namespace sorvi
