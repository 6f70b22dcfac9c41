/*
 * Holds three fixed client-area layouts, in window pixels, for the large, standard and small
 * sizes. Each layout is passed through Make, which fills in its button positions from the panel
 * rectangle and the button size. WindowLayoutOf returns references to these namespace-scope
 * constants, so those references stay valid for the whole run.
 */
#include "mainwindow/board/window_layout.h"

namespace sorvi {

namespace {

// Buttons in two columns of six, spread evenly over the panel.
std::array<Pixel, kOperationButtons> ButtonGrid(const LayoutRect& panel, int w, int h) {
  std::array<Pixel, kOperationButtons> at{};
  // Two columns leave three horizontal gaps: the left edge, the middle and the right edge. For the
  // standard layout, (164 − 2·78) / 3 = 2, so button 0 is at x = 6 and button 1 at x = 86.
  const int gapX = (panel.width - 2 * w) / 3;
  // The vertical gaps are sized for six rows. For the standard layout, (242 − 6·38) / 7 = 2, so
  // the first row is at y = 228. Integer division leaves any remainder below the last row.
  const int gapY = (panel.height - 6 * h) / 7;
  for (int i = 0; i < kOperationButtons; ++i) {
    // An even index goes to the left column and an odd one to the right; i / 2 picks the row.
    at[static_cast<std::size_t>(i)] = {panel.left + gapX + (i % 2) * (w + gapX),
                                       panel.top + gapY + (i / 2) * (h + gapY)};
  }
  return at;
}

WindowLayout Make(WindowLayout l) {
  // Only the panel and button size are written by hand; the button positions are always derived
  // from them.
  l.buttons = ButtonGrid(l.panel, l.buttonWidth, l.buttonHeight);
  return l;
}

// Left column: top name, top stand, operation panel. Centre: the board. Right column:
// move list, bottom stand, bottom name. The unused-piece stand covers the move list.
const WindowLayout kLarge = Make({.clientWidth = 1020,
                                  .clientHeight = 640,
                                  .statusHeight = 20,
                                  .cellWidth = 54,
                                  .cellHeight = 60,
                                  .board = {228, 4, 532, 584},
                                  .topStand = {4, 34, 218, 252},
                                  .bottomStand = {766, 334, 218, 252},
                                  .unusedStand = {766, 40, 218, 252},
                                  .topName = {4, 4, 218, 26},
                                  .bottomName = {766, 590, 218, 26},
                                  .moveList = {766, 4, 250, 326},
                                  .panel = {4, 290, 218, 326},
                                  .buttonWidth = 78,
                                  .buttonHeight = 38});
// In the large layout the same buttons sit in a wider panel: (218 − 156) / 3 gives gaps of 20, and
// (326 − 228) / 7 gives 14.
const WindowLayout kStandard = Make({.clientWidth = 798,
                                     .clientHeight = 492,
                                     .statusHeight = 20,
                                     .cellWidth = 40,
                                     .cellHeight = 45,
                                     .board = {172, 4, 404, 448},
                                     .topStand = {4, 30, 164, 192},
                                     .bottomStand = {580, 252, 164, 192},
                                     .unusedStand = {580, 28, 164, 192},
                                     .topName = {4, 4, 164, 22},
                                     .bottomName = {580, 446, 164, 22},
                                     .moveList = {580, 4, 214, 244},
                                     .panel = {4, 226, 164, 242},
                                     .buttonWidth = 78,
                                     .buttonHeight = 38});
// At 640 x 480 every pixel counts: names are lower and the buttons shorter.
const WindowLayout kSmall = Make({.clientWidth = 640,
                                  .clientHeight = 404,
                                  .statusHeight = 20,
                                  .cellWidth = 33,
                                  .cellHeight = 36,
                                  .board = {140, 2, 340, 366},
                                  .topStand = {2, 22, 136, 156},
                                  .bottomStand = {482, 186, 136, 156},
                                  .unusedStand = {482, 8, 136, 156},
                                  .topName = {2, 2, 136, 18},
                                  .bottomName = {482, 344, 136, 18},
                                  .moveList = {482, 2, 156, 180},
                                  .panel = {2, 180, 136, 202},
                                  .buttonWidth = 64,
                                  .buttonHeight = 30});

}  // namespace

const WindowLayout& WindowLayoutOf(LayoutSize layout) {
  switch (layout) {
    case LayoutSize::kLarge:
      return kLarge;
    case LayoutSize::kSmall:
      return kSmall;
    // The standard layout is also what any value not matched above falls back to.
    case LayoutSize::kStandard:
      break;
  }
  return kStandard;
}

}  // namespace sorvi
