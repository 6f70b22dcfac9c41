/*
 * Builds the drawable scene from a copy of the position's piece table. Board pieces get their
 * image and client position from the geometry's square origin. Hand and piece-box pieces are
 * gathered per stand and placed by LayOutStand. drawOrder records entries in the order handled:
 * board first, then bottom, top and unused stands. Marks and hiddenEntry are left empty for the
 * caller to fill.
 */
#include "mainwindow/board/board_scene.h"

namespace sorvi {

std::optional<StandPlace> StandOfLocation(std::uint8_t location, bool flipped) {
  if (location == location::kSide1Hand) return flipped ? StandPlace::kTop : StandPlace::kBottom;
  if (location == location::kSide2Hand) return flipped ? StandPlace::kBottom : StandPlace::kTop;
  return std::nullopt;
}

BoardScene BuildBoardScene(const Position& position, bool flipped, bool showUnusedStand,
                           const BoardGeometry& geometry, const WindowLayout& layout) {
  BoardScene scene{position, flipped, showUnusedStand, {}, {}, 0};
  std::vector<int> bottom, top, box;
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& p = scene.position.pieces[static_cast<std::size_t>(e)];
    // Cleared first so that entries skipped below keep image 0, the empty picture.
    p.image = 0;
    if (!p.active || !IsValidKind(p.kind)) continue;
    if (p.OnBoard()) {
      // On the board the location field holds the file and rank the rank; a rank outside 1..9
      // leaves the piece undrawn.
      if (p.rank < 1 || p.rank > 9) continue;
      const Pixel o = geometry.SquareOrigin(p.location, p.rank, flipped);
      p.image = static_cast<std::uint8_t>(ImageIndexOf(p.kind, flipped));
      p.x = layout.board.left + o.x;
      p.y = layout.board.top + o.y;
      scene.drawOrder.push_back(e);
    } else if (p.location == location::kPieceBox) {
      if (showUnusedStand) box.push_back(e);
    } else if (auto place = StandOfLocation(p.location, flipped)) {
      (*place == StandPlace::kBottom ? bottom : top).push_back(e);
    }
  }
  const auto place = [&](StandPlace where, const std::vector<int>& entries, const LayoutRect& rect,
                         bool sideOneImage) {
    for (const StandPiece& sp : LayOutStand(where, entries, scene.position, rect.width, geometry)) {
      PieceEntry& p = scene.position.pieces[static_cast<std::size_t>(sp.entry)];
      // Unused-stand pieces take the index BaseKind gives, whatever the flip; hand pieces use
      // ImageIndexOf, so the top stand's pieces turn with the board.
      p.image = static_cast<std::uint8_t>(sideOneImage ? BaseKind(p.kind)
                                                       : ImageIndexOf(p.kind, flipped));
      p.x = rect.left + sp.at.x;
      p.y = rect.top + sp.at.y;
      scene.drawOrder.push_back(sp.entry);
    }
  };
  place(StandPlace::kBottom, bottom, layout.bottomStand, false);
  place(StandPlace::kTop, top, layout.topStand, false);
  // The box list stays empty unless the unused stand is shown, so this call then places nothing.
  place(StandPlace::kBottom, box, layout.unusedStand, true);
  return scene;
}

}  // namespace sorvi
