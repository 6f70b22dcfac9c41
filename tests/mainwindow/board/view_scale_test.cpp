// Fitting a layout's picture into a view of any size, the artwork chosen for it, and the
// square or hand under a point of the view at several scales.
#include "mainwindow/board/view_scale.h"

#include <gtest/gtest.h>

#include "mainwindow/board/board_hit.h"
#include "mainwindow/board/stand_layout.h"
#include "model/kif_data.h"

namespace sorvi {
namespace {

const WindowLayout& Standard() { return WindowLayoutOf(LayoutSize::kStandard); }

ViewScale FitStandard(int w, int h) {
  return FitPicture(w, h, Standard().clientWidth, Standard().ViewHeight());
}

TEST(FitPicture, LargestCentredPicture) {
  struct Case {
    int viewW, viewH, pictureW, pictureH;
    ViewScale expected;
  };
  const Case cases[] = {
      {798, 472, 798, 472, {1.0, 0, 0}},
      {1596, 944, 798, 472, {2.0, 0, 0}},
      {1796, 944, 798, 472, {2.0, 100, 0}},  // wider: room left and right
      {399, 336, 798, 472, {0.5, 0, 50}},    // taller: room above and below
      {1020, 620, 1020, 620, {1.0, 0, 0}},
      {0, 472, 798, 472, {}},  // nothing to fit into
      {798, 472, 0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.viewW, c.viewH, c.pictureW, c.pictureH), c.expected)
        << c.viewW << "x" << c.viewH;
  }
  // An odd factor never lets the picture reach past the view.
  for (const int w : {401, 613, 977, 1283, 1917}) {
    for (const int h : {239, 387, 601, 1003}) {
      const ViewScale s = FitStandard(w, h);
      const LayoutRect all = s.ToView({0, 0, Standard().clientWidth, Standard().ViewHeight()});
      EXPECT_GE(all.left, 0);
      EXPECT_GE(all.top, 0);
      EXPECT_LE(all.left + all.width, w) << w << "x" << h;
      EXPECT_LE(all.top + all.height, h) << w << "x" << h;
    }
  }
}

TEST(ViewScale, RectanglesStayEdgeToEdgeAndPointsMapBack) {
  for (const double factor : {0.5, 0.73, 1.0, 1.37, 2.0}) {
    const ViewScale s{factor, 11, 7};
    const LayoutRect a = s.ToView({100, 40, 33, 47});
    const LayoutRect b = s.ToView({133, 40, 33, 47});
    EXPECT_EQ(a.left + a.width, b.left) << factor;
    // A view pixel inside a rectangle maps back into the same layout rectangle.
    for (int x = a.left; x < a.left + a.width; ++x) {
      const Pixel p = s.ToLayout(x + 0.5, a.top + 0.5);
      EXPECT_GE(p.x, 100) << factor << " x=" << x;
      EXPECT_LT(p.x, 133) << factor << " x=" << x;
    }
  }
  EXPECT_EQ((ViewScale{2.0, 10, 20}.ToLayout(9.9, 19.9)), (Pixel{-1, -1}));  // left of it
}

TEST(FitLayoutFor, LargeArtworkOnlyOnceTheStandardWouldBeEnlarged) {
  struct Case {
    int w, h;
    double ratio;
    bool largeAvailable;
    LayoutSize expected;
  };
  const Case cases[] = {
      {798, 472, 1.0, true, LayoutSize::kStandard},
      {640, 384, 1.0, true, LayoutSize::kStandard},  // smaller: the standard shrunk
      {800, 474, 1.0, true, LayoutSize::kLarge},
      {1020, 620, 1.0, true, LayoutSize::kLarge},
      {1020, 620, 1.0, false, LayoutSize::kStandard},
      {798, 472, 1.25, true, LayoutSize::kLarge},  // the same view on a denser screen
      {500, 300, 2.0, true, LayoutSize::kLarge},
      {500, 300, 1.5, true, LayoutSize::kStandard},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitLayoutFor(c.w, c.h, c.ratio, c.largeAvailable), c.expected)
        << c.w << "x" << c.h << " @" << c.ratio;
  }
}

// A game where side 1 holds a bishop: the square and the hand under the mouse must not
// depend on the view's size.
class HitTestAtScales : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    kif_.ResetHeader(0);
    kif_.SetUpStandard();
    for (const char* code : {"7776 ", "3334 ", "8822+", "3122 "}) {
      ASSERT_TRUE(kif_.ResolveMoveCode(code, kif_.SideOfMove(kif_.moveCount + 1), 0).has_value());
      ASSERT_TRUE(kif_.StepForward());
    }
  }
  // The view point at the centre of a layout pixel.
  static std::pair<double, double> ViewPoint(const ViewScale& s, int x, int y) {
    return {s.left + (x + 0.5) * s.factor, s.top + (y + 0.5) * s.factor};
  }
  TKifData kif_;
  const BoardGeometry geometry_{40, 45};
};

TEST_P(HitTestAtScales, SquareAndHandUnderThePoint) {
  const WindowLayout& l = Standard();
  const ViewScale s = FitStandard(GetParam().first, GetParam().second);
  for (const bool flipped : {false, true}) {
    const BoardHitContext c{kif_.pos, flipped, false, geometry_, l, s};
    for (int file = 1; file <= 9; ++file) {
      for (int rank = 1; rank <= 9; ++rank) {
        const Pixel o = geometry_.SquareOrigin(file, rank, flipped);
        // Near both corners of the square as well as at its centre.
        for (const Pixel d : {Pixel{1, 1}, Pixel{20, 22}, Pixel{40, 45}}) {
          const auto [x, y] = ViewPoint(s, l.board.left + o.x + d.x, l.board.top + o.y + d.y);
          const BoardHit hit = HitTest(c, x, y);
          ASSERT_EQ(hit, (BoardHit{BoardHit::Target::kSquare, file, rank, 0, 0}))
              << file << rank << " flipped=" << flipped << " view " << x << "," << y;
        }
      }
    }
    const StandMetrics m{l.bottomStand.width, geometry_.Cw(), geometry_.Ch(), false};
    const Pixel bishop = HandOrigin(StandPlace::kBottom, hand::kBishop, m);
    const auto [x, y] =
        ViewPoint(s, l.bottomStand.left + bishop.x + 5, l.bottomStand.top + bishop.y + 5);
    EXPECT_EQ(HitTest(c, x, y),
              (BoardHit{BoardHit::Target::kHand, 0, 0, flipped ? 2 : 1, hand::kBishop}));
  }
  // The room beside a centred picture holds nothing.
  const BoardHitContext c{kif_.pos, false, false, geometry_, l, s};
  EXPECT_EQ(HitTest(c, s.left - 1, s.top + 100).target, BoardHit::Target::kNothing);
}

INSTANTIATE_TEST_SUITE_P(ViewSizes, HitTestAtScales,
                         ::testing::Values(std::pair{798, 472}, std::pair{1596, 944},
                                           std::pair{613, 387}, std::pair{1500, 472},
                                           std::pair{1917, 1003}));

}  // namespace
}  // namespace sorvi
