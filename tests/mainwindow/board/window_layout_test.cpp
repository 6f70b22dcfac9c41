// The three layouts fit their client areas: every part inside the board view above the
// status bar, no part over another, the buttons inside their panel, room for the grid
// and for four rows of pieces on each stand.
#include "mainwindow/board/window_layout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sorvi {
namespace {

// Edges are inclusive: a rectangle that ends exactly on the outer right or bottom edge still
// counts as inside.
bool Inside(const LayoutRect& inner, const LayoutRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap, and a
// rectangle of zero width or height never overlaps anything.
bool Overlap(const LayoutRect& a, const LayoutRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

struct LayoutCase {
  LayoutSize layout;
  int clientWidth, clientHeight;
};
// These are the client sizes that WindowLayoutOf must report for each layout.
constexpr LayoutCase kLayouts[] = {{LayoutSize::kLarge, 1020, 640},
                                   {LayoutSize::kStandard, 798, 492},
                                   {LayoutSize::kSmall, 640, 404}};

// The view is everything above the status bar. For example, the standard layout's 492 rows must
// split exactly between ViewHeight() and a status bar at least 18 rows high.
TEST(WindowLayout, StatusBarFitsInsideTheClientArea) {
  for (const LayoutCase& c : kLayouts) {
    const WindowLayout& l = WindowLayoutOf(c.layout);
    EXPECT_EQ(l.clientWidth, c.clientWidth);
    EXPECT_EQ(l.clientHeight, c.clientHeight);
    EXPECT_GE(l.statusHeight, 18) << "room for a line of status text";
    EXPECT_EQ(l.ViewHeight() + l.statusHeight, c.clientHeight);
  }
}

TEST(WindowLayout, PartsLieInsideTheViewWithoutOverlapping) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(LayoutLetter(c.layout));
    const WindowLayout& l = WindowLayoutOf(c.layout);
    const LayoutRect view{0, 0, l.clientWidth, l.ViewHeight()};
    const std::vector<std::pair<const char*, LayoutRect>> parts = {
        {"board", l.board},      {"top stand", l.topStand},     {"bottom stand", l.bottomStand},
        {"top name", l.topName}, {"bottom name", l.bottomName}, {"move list", l.moveList},
        {"panel", l.panel}};
    // Each pair is compared once, because j starts after i.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(Inside(parts[i].second, view)) << parts[i].first;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
            << parts[i].first << " / " << parts[j].first;
      }
    }
    // The unused-piece stand is shown over the move list, and over nothing else.
    EXPECT_TRUE(Inside(l.unusedStand, view));
    // The unused-piece stand may cover the move list, so it is checked only against the board and
    // the bottom stand.
    EXPECT_FALSE(Overlap(l.unusedStand, l.board));
    EXPECT_FALSE(Overlap(l.unusedStand, l.bottomStand));
  }
}

// Every slot shares buttonWidth and buttonHeight; only its x and y vary. Slots are reported
// counting from 1.
TEST(WindowLayout, ButtonsInsideThePanelApart) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(LayoutLetter(c.layout));
    const WindowLayout& l = WindowLayoutOf(c.layout);
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      const LayoutRect a{l.buttons[i].x, l.buttons[i].y, l.buttonWidth, l.buttonHeight};
      EXPECT_TRUE(Inside(a, l.panel)) << "slot " << i + 1;
      for (std::size_t j = i + 1; j < l.buttons.size(); ++j) {
        const LayoutRect b{l.buttons[j].x, l.buttons[j].y, l.buttonWidth, l.buttonHeight};
        EXPECT_FALSE(Overlap(a, b)) << "slots " << i + 1 << " / " << j + 1;
      }
    }
  }
}

// BoardGeometry built from a layout's cell size must name that same layout back. This ties the
// cell size to the artwork the layout uses.
TEST(WindowLayout, BoardHoldsTheGridStandsHoldFourRows) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(LayoutLetter(c.layout));
    const WindowLayout& l = WindowLayoutOf(c.layout);
    const BoardGeometry g(l.cellWidth, l.cellHeight);
    EXPECT_EQ(g.Layout(), c.layout);
    EXPECT_GE(l.board.width, g.MinimumImageWidth());
    EXPECT_GE(l.board.height, g.MinimumImageHeight());
    for (const LayoutRect& stand : {l.topStand, l.bottomStand, l.unusedStand}) {
      // Three rows use the geometry's piece height Ch() and the fourth uses the layout's
      // cellHeight. The two columns each need Cw().
      EXPECT_GE(stand.height, 3 * g.Ch() + l.cellHeight);
      EXPECT_GE(stand.width, 2 * g.Cw());
    }
  }
}

}  // namespace
}  // namespace sorvi
