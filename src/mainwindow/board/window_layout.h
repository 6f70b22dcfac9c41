// Where the board view's parts sit in the main window's client area, per layout. The
// board, stand, move-list, panel and button bitmaps are made to these sizes. The status
// bar takes the bottom of the client area; the board view has the rest.
#pragma once

#include <array>

#include "mainwindow/board/board_geometry.h"

namespace sorvi {

struct LayoutRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool Contains(Pixel p) const {
    return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height;
  }
  Pixel TopLeft() const { return {left, top}; }
};

inline constexpr int kOperationButtons = 12;

struct WindowLayout {
  int clientWidth = 0, clientHeight = 0;  // board view and status bar together
  int statusHeight = 0;
  int cellWidth = 0, cellHeight = 0;  // piece cell of the layout's piece sets
  LayoutRect board;
  LayoutRect topStand, bottomStand, unusedStand;  // unused pieces: position editing only
  LayoutRect topName, bottomName;
  LayoutRect moveList;
  LayoutRect panel;
  int buttonWidth = 0, buttonHeight = 0;           // one face of the button bitmap
  std::array<Pixel, kOperationButtons> buttons{};  // slots 1..12, in client coordinates

  int ViewHeight() const { return clientHeight - statusHeight; }
};

const WindowLayout& WindowLayoutOf(LayoutSize layout);

}  // namespace sorvi
