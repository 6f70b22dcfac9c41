// What lies under a point of the board view: a square, a kind on a piece stand, or a kind
// on the unused-piece stand. Works in view pixels at any scale of the picture.
#pragma once

#include "mainwindow/board/board_geometry.h"
#include "mainwindow/board/view_scale.h"
#include "mainwindow/board/window_layout.h"
#include "model/position.h"

namespace sorvi {

struct BoardHit {
  enum class Target { kNothing, kSquare, kHand, kPieceBox };
  Target target = Target::kNothing;
  int file = 0, rank = 0;  // kSquare
  Side side = 0;           // kHand: whose hand
  HandKind handKind = 0;   // kHand, kPieceBox
  friend bool operator==(const BoardHit&, const BoardHit&) = default;
};

struct BoardHitContext {
  const Position& position;
  bool flipped = false;
  bool showUnusedStand = false;
  const BoardGeometry& geometry;
  const WindowLayout& layout;
  const ViewScale& scale;
};

BoardHit HitTest(const BoardHitContext& c, double viewX, double viewY);

}  // namespace sorvi
