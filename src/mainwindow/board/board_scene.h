// What the board view draws for a position: each piece's picture and pixel position, in
// drawing order, plus the framed squares. Built from a copy of the game's piece table so
// that the view never writes into the game record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "mainwindow/board/board_geometry.h"
#include "mainwindow/board/stand_layout.h"
#include "mainwindow/board/window_layout.h"
#include "model/position.h"

namespace sorvi {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kLastMoveRed{255, 0, 0};

struct SquareMark {
  int file = 0, rank = 0;
  Rgb colour;
};

struct BoardScene {
  Position position;  // image, x and y filled in; x, y in client coordinates
  bool flipped = false;
  bool showUnusedStand = false;
  std::vector<int> drawOrder;  // entries drawn, board first, then the stands
  std::vector<SquareMark> marks;
  int hiddenEntry = 0;  // a piece that is gliding is not drawn in place
};

// Computes every active piece's image and pixel position (the RedrawAll layout step).
// Pieces in the piece box are placed only when the unused-piece stand is shown.
BoardScene BuildBoardScene(const Position& position, bool flipped, bool showUnusedStand,
                           const BoardGeometry& geometry, const WindowLayout& layout);

// The stand that shows a hand or the piece box; nullopt for the box while it is hidden.
std::optional<StandPlace> StandOfLocation(std::uint8_t location, bool flipped);

}  // namespace sorvi
