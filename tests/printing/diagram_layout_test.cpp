// The numbers of the diagram layouts: the medium bitmap's board and the places around
// it, pens by size and zoom, the canvas growing for a comment, the printed and the
// phone layouts, and the side mark's outline.
#include "printing/diagram_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorvi {
namespace {

// The expected values trace a cell grid of 23 by 24 pixels that starts at left 34 and top 39.
// Every other place below is that corner plus whole cells.
TEST(DiagramLayout, MediumBitmapPlacesEverythingAroundTheBoard) {
  const DiagramGeometry g = BitmapDiagramGeometry(DiagramSize::kMedium, 1);
  EXPECT_EQ(g.piecePx, 17);
  EXPECT_EQ(g.labelPx, 15);
  EXPECT_EQ(g.numeralPx, 15);
  EXPECT_EQ(g.commentPx, 13);
  EXPECT_EQ(g.left, 34);
  EXPECT_EQ(g.top, 39);
  EXPECT_EQ(g.cellWidth, 23);
  EXPECT_EQ(g.cellHeight, 24);
  EXPECT_EQ(g.TitleTop(), 4);
  // FileNumeral counts columns from the left. Argument 1 lands at x 39, over the column where
  // Piece(9, 1) stands at x 37. Argument 9 lands at 39 + 8 × 23 = 223.
  EXPECT_EQ(g.FileNumeral(1), (DiagramPoint{39, 24}));
  EXPECT_EQ(g.FileNumeral(9), (DiagramPoint{223, 24}));
  // Rank numerals stand at x 244, one pixel right of the frame's right edge 243. They step down by
  // the cell height: 44 + 8 × 24 = 236.
  EXPECT_EQ(g.RankNumeral(1), (DiagramPoint{244, 44}));
  EXPECT_EQ(g.RankNumeral(9), (DiagramPoint{244, 236}));
  // Pieces sit 3 pixels right of and 5 below their cell's corner, so file 9 rank 1 is (34 + 3, 39
  // + 5). File 1 rank 9 is (37 + 8 × 23, 44 + 8 × 24) = (221, 236).
  EXPECT_EQ(g.Piece(9, 1), (DiagramPoint{37, 44}));
  EXPECT_EQ(g.Piece(1, 9), (DiagramPoint{221, 236}));
  // The promoted mark and its base share x 130 and lie 10 pixels apart vertically on the centre
  // square.
  EXPECT_EQ(g.PromotedMark(5, 5), (DiagramPoint{130, 137}));
  EXPECT_EQ(g.PromotedBase(5, 5), (DiagramPoint{130, 147}));
  // The frame starts one pixel above the grid's top 39. Its right edge 243 is 34 + 9 × 23 = 241,
  // plus 2.
  EXPECT_EQ(g.Frame(), (DiagramRect{34, 38, 243, 256}));
  // Sente's hand column starts right of the rank numerals, level with the grid's top. Gote's
  // column stands at x 27, left of the board, at y 255, which is the grid's bottom 39 + 9 × 24.
  EXPECT_EQ(g.SenteColumn(), (DiagramPoint{264, 39}));
  EXPECT_EQ(g.GoteColumn(), (DiagramPoint{27, 255}));
  EXPECT_EQ(g.HandPitch(), 14);
  // The comment starts at the board's left edge 34, 11 pixels below the frame's bottom 256.
  EXPECT_EQ(g.Comment(), (DiagramPoint{34, 267}));
  // Sente's column and the rank numerals stay inside the bitmap.
  const DiagramCanvas canvas = BitmapDiagramCanvas(DiagramSize::kMedium, 1, 0);
  // Sente's label, 15 pixels wide from x 264, must end within the canvas width.
  EXPECT_LE(g.SenteColumn().x + g.labelPx, canvas.width);
  EXPECT_LE(g.Frame().bottom, canvas.height);
}

TEST(DiagramLayout, PensBoldAndLiftBySizeAndZoom) {
  struct Case {
    DiagramSize size;
    int zoom;
    int frame, grid;
    bool bold, lift;
  } cases[] = {
      {DiagramSize::kSmall, 1, 2, 1, true, false},   {DiagramSize::kMedium, 1, 2, 1, false, false},
      {DiagramSize::kLarge, 1, 3, 2, false, true},   {DiagramSize::kCompact, 1, 2, 1, true, false},
      {DiagramSize::kMedium, 2, 3, 1, false, false}, {DiagramSize::kMedium, 3, 4, 2, false, false},
      {DiagramSize::kLarge, 10, 11, 5, false, true},
  };
  // The frame pen grows by one per zoom step for medium (2, 3, 4 at zoom 1 to 3) and reaches 11
  // for large at zoom 10. Among these cases only small and compact bold the last move, and only
  // large lifts the promoted mark.
  for (const Case& c : cases) {
    // On failure, the trace names the size's enum value and the zoom.
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.size) << " x" << c.zoom);
    const DiagramGeometry g = BitmapDiagramGeometry(c.size, c.zoom);
    EXPECT_EQ(g.framePen, c.frame);
    EXPECT_EQ(g.gridPen, c.grid);
    EXPECT_EQ(g.boldLastMove, c.bold);
    EXPECT_EQ(g.liftPromotedMark, c.lift);
  }
}

TEST(DiagramLayout, CanvasScalesWithZoomAndGrowsForAComment) {
  EXPECT_EQ(BitmapDiagramCanvas(DiagramSize::kCompact, 1, 0), (DiagramCanvas{212, 208}));
  EXPECT_EQ(BitmapDiagramCanvas(DiagramSize::kMedium, 2, 0), (DiagramCanvas{571, 557}));
  // Zoom 0 gives the same canvas as 1, and zoom 11 the same as 10, so zoom is held within 1 to 10.
  EXPECT_EQ(BitmapDiagramCanvas(DiagramSize::kMedium, 0, 0), BitmapDiagramCanvas(DiagramSize::kMedium, 1, 0));
  EXPECT_EQ(BitmapDiagramCanvas(DiagramSize::kMedium, 11, 0), BitmapDiagramCanvas(DiagramSize::kMedium, 10, 0));
  // Five lines of 15 pixels from y 267, and half a line.
  EXPECT_EQ(BitmapDiagramCanvas(DiagramSize::kMedium, 1, 5), (DiagramCanvas{285, 349}));
  // One comment line gives 267 + 15 + 7 = 289. This is the same half line of 7 as in 267 + 75 + 7
  // = 349.
  EXPECT_EQ(BitmapDiagramCanvas(DiagramSize::kMedium, 1, 1).height, 289);
}

TEST(DiagramLayout, PrintedDiagramAtPrinterResolution) {
  const DiagramGeometry small = PrintedDiagramGeometry(false, 600);
  EXPECT_EQ(small.piecePx, 108);
  // At 600 dots per inch the small printed layout's top is 648 = 6 × 108 piece heights. The large
  // layout's top is 4 piece heights instead.
  EXPECT_EQ(small.left, 280);
  EXPECT_EQ(small.top, 648);
  EXPECT_EQ(small.cellWidth, 152);
  EXPECT_EQ(small.cellHeight, 171);
  EXPECT_EQ(small.framePen, 12);
  // The title line must end above the file numerals.
  EXPECT_LT(small.TitleTop() + small.labelPx, small.FileNumeral(1).y);
  // Quarter 1 moves right by 1900, quarter 2 moves down by 2565 (15 × 171 cell heights), and
  // quarter 3 does both.
  EXPECT_EQ(PrintedQuarterOffset(small, 0), (DiagramPoint{0, 0}));
  EXPECT_EQ(PrintedQuarterOffset(small, 1), (DiagramPoint{1900, 0}));
  EXPECT_EQ(PrintedQuarterOffset(small, 2), (DiagramPoint{0, 2565}));
  EXPECT_EQ(PrintedQuarterOffset(small, 3), (DiagramPoint{1900, 2565}));
  const DiagramGeometry large = PrintedDiagramGeometry(true, 600);
  EXPECT_EQ(large.piecePx, 217);
  EXPECT_EQ(large.top, 4 * 217);
  EXPECT_EQ(large.labelPx, 183);
}

TEST(DiagramLayout, PhoneBoardsFitTheirPicture) {
  const DiagramGeometry whole = PhoneDiagramGeometry(PhoneView::k9x9);
  // The whole-board picture has no numerals and uses 10 by 9 cells, so only its frame is checked
  // against kPhoneCanvas.
  EXPECT_FALSE(whole.numerals);
  EXPECT_EQ(whole.cellWidth, 10);
  EXPECT_EQ(whole.cellHeight, 9);
  const DiagramRect frame = whole.Frame();
  EXPECT_GE(frame.left, 0);
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.right, kPhoneCanvas.width);
  EXPECT_LE(frame.bottom, kPhoneCanvas.height);

  // Pieces stay inside their squares, clear of the lines.
  for (const PhoneView view : {PhoneView::k9x9, PhoneView::k7x6, PhoneView::k6x5}) {
    const DiagramGeometry g = PhoneDiagramGeometry(view);
    const DiagramRect square = g.Square(5, 5);
    const DiagramPoint piece = g.Piece(5, 5);
    // Adding the grid pen keeps a piece off the square's left and top lines.
    EXPECT_GE(piece.x, square.left + g.gridPen);
    EXPECT_GE(piece.y, square.top + g.gridPen);
    EXPECT_LE(piece.x + g.piecePx, square.right);
    EXPECT_LE(piece.y + g.piecePx, square.bottom);
  }

  for (const PhoneView view : {PhoneView::k7x6, PhoneView::k6x5}) {
    const DiagramGeometry g = PhoneDiagramGeometry(view);
    // The 7x6 view shows seven files and hides two; the 6x5 view shows six and hides three.
    const int hiddenFiles = view == PhoneView::k7x6 ? 2 : 3;
    SCOPED_TRACE(hiddenFiles);
    EXPECT_TRUE(g.numerals);
    EXPECT_EQ(g.cellWidth, 12);
    EXPECT_EQ(g.cellHeight, 12);
    EXPECT_EQ(g.top, 10);
    // The hidden files lie left of the picture, file 1's numeral and the ranks inside.
    EXPECT_LE(g.Square(10 - hiddenFiles, 1).right, 0);
    EXPECT_GE(g.Square(9 - hiddenFiles, 1).left, -1);
    EXPECT_GE(g.FileNumeral(hiddenFiles + 1).x, 0);
    EXPECT_LE(g.RankNumeral(1).x + g.numeralPx, kPhoneCanvas.width);
  }
}

TEST(DiagramLayout, SideMarkOutlinePointsUpOrDownInsideItsBox) {
  for (const bool down : {false, true}) {
    // The box is 15 by 15 at (10, 20), so every point must have x from 10 to 24 and y from 20 to
    // 34.
    const auto points = PieceOutline(10, 20, 15, 15, down);
    for (const DiagramPoint& p : points) {
      EXPECT_GE(p.x, 10);
      EXPECT_LT(p.x, 25);
      EXPECT_GE(p.y, 20);
      EXPECT_LT(p.y, 35);
    }
    const auto [top, bottom] = std::minmax_element(
        points.begin(), points.end(), [](const DiagramPoint& a, const DiagramPoint& b) { return a.y < b.y; });
    // The apex is the first point and stands alone at its end.
    EXPECT_EQ(down ? bottom : top, points.begin());
    EXPECT_EQ(std::count_if(points.begin(), points.end(),
                            [&](const DiagramPoint& p) { return p.y == points[0].y; }),
              1);
  }
}

}  // namespace
}  // namespace sorvi
