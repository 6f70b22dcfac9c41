#include "mainwindow/board/window_layout.h"

namespace sorvi {

namespace {

// Buttons in two columns of six, spread evenly over the panel.
std::array<Pixel, kOperationButtons> ButtonGrid(const LayoutRect& panel, int w, int h) {
  std::array<Pixel, kOperationButtons> at{};
  const int gapX = (panel.width - 2 * w) / 3;
  const int gapY = (panel.height - 6 * h) / 7;
  for (int i = 0; i < kOperationButtons; ++i) {
    at[static_cast<std::size_t>(i)] = {panel.left + gapX + (i % 2) * (w + gapX),
                                       panel.top + gapY + (i / 2) * (h + gapY)};
  }
  return at;
}

WindowLayout Make(WindowLayout l) {
  l.buttons = ButtonGrid(l.panel, l.buttonWidth, l.buttonHeight);
  return l;
}

// Left column: top name, top stand, operation panel. Centre: the board. Right column:
// move list, bottom stand, bottom name. The unused-piece stand covers the move list.
const WindowLayout kLarge = Make({.clientWidth = 1020,
                                  .clientHeight = 640,
                                  .cellWidth = 54,
                                  .cellHeight = 60,
                                  .board = {228, 4, 532, 584},
                                  .topStand = {4, 34, 218, 252},
                                  .bottomStand = {766, 338, 218, 252},
                                  .unusedStand = {766, 40, 218, 252},
                                  .topName = {4, 4, 218, 26},
                                  .bottomName = {766, 594, 218, 26},
                                  .moveList = {766, 4, 250, 330},
                                  .panel = {4, 292, 218, 344},
                                  .buttonWidth = 78,
                                  .buttonHeight = 38});
const WindowLayout kStandard = Make({.clientWidth = 798,
                                     .clientHeight = 492,
                                     .cellWidth = 40,
                                     .cellHeight = 45,
                                     .board = {172, 4, 404, 448},
                                     .topStand = {4, 32, 164, 192},
                                     .bottomStand = {580, 252, 164, 192},
                                     .unusedStand = {580, 28, 164, 192},
                                     .topName = {4, 4, 164, 24},
                                     .bottomName = {580, 448, 164, 24},
                                     .moveList = {580, 4, 214, 244},
                                     .panel = {4, 230, 164, 258},
                                     .buttonWidth = 78,
                                     .buttonHeight = 38});
const WindowLayout kSmall = Make({.clientWidth = 640,
                                  .clientHeight = 404,
                                  .cellWidth = 33,
                                  .cellHeight = 36,
                                  .board = {140, 2, 340, 366},
                                  .topStand = {2, 24, 136, 156},
                                  .bottomStand = {482, 170, 136, 156},
                                  .unusedStand = {482, 8, 136, 156},
                                  .topName = {2, 2, 136, 20},
                                  .bottomName = {482, 330, 136, 20},
                                  .moveList = {482, 2, 156, 164},
                                  .panel = {2, 184, 136, 218},
                                  .buttonWidth = 64,
                                  .buttonHeight = 32});

}  // namespace

const WindowLayout& WindowLayoutOf(LayoutSize layout) {
  switch (layout) {
    case LayoutSize::kLarge:
      return kLarge;
    case LayoutSize::kSmall:
      return kSmall;
    case LayoutSize::kStandard:
      break;
  }
  return kStandard;
}

}  // namespace sorvi
