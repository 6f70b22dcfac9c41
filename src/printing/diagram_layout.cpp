/*
 * Computes the pixel layout of diagrams for screen bitmaps, the printer and phone pictures. Each
 * target fills a DiagramGeometry with font heights and the board's left, top, cellWidth and
 * cellHeight, and the geometry's methods then place numerals, squares, pieces, frame and comment
 * from those values alone. Bitmap layouts multiply font points by the zoom before converting them
 * to pixels at 96 dots per inch, printed layouts convert at the device's dpi, and phone layouts
 * use fixed small fonts. BitmapDiagramCanvas builds a bitmap geometry only to check that a comment
 * fits below the board.
 */
#include "printing/diagram_layout.h"

#include <algorithm>

namespace sorvi {

namespace {

int ClampZoom(int zoom) { return std::clamp(zoom, 1, 10); }

// The board of the screen bitmaps: from the piece font's height h.
void SetBitmapBoard(DiagramGeometry& g) {
  // With 13 points at 96 dpi, h = 17: left 34, top 39, cellWidth 22+1 = 23, cellHeight 25-1 = 24.
  const int h = g.piecePx;
  g.left = 2 * h;
  g.top = 23 * h / 10;
  g.cellWidth = 13 * h / 10 + 1;
  g.cellHeight = 15 * h / 10 - 1;
}

// Fixed pixel corrections added to the canvas; large and medium share the default.
DiagramCanvas Adjustment(DiagramSize size) {
  switch (size) {
    case DiagramSize::kSmall:
      return {3, -20};
    case DiagramSize::kCompact:
      return {4, -10};
    default:
      return {-1, -18};
  }
}

}  // namespace

DiagramSize DiagramSizeOfSetting(int size) {
  switch (size) {
    case 0:
      return DiagramSize::kSmall;
    case 2:
      return DiagramSize::kLarge;
    default:
      return DiagramSize::kMedium;
  }
}

// Points in the order numerals, labels, pieces, comment.
DiagramFontPoints DiagramFontPointsOf(DiagramSize size) {
  switch (size) {
    case DiagramSize::kSmall:
      return {8, 10, 11, 11};
    case DiagramSize::kLarge:
      return {11, 13, 16, 12};
    case DiagramSize::kCompact:
      return {8, 11, 10, 8};
    default:
      return {11, 11, 13, 10};
  }
}

// Adding 36, half of 72, rounds to nearest: 13 points at 96 dpi gives (1248+36)/72 = 17 pixels.
int FontPixelHeight(int points, int dpi) { return (points * dpi + 36) / 72; }

DiagramPoint DiagramGeometry::FileNumeral(int i) const {
  // Numerals sit above the board, 10/11 of a piece height above its top edge.
  return {left + (i - 1) * cellWidth + cellWidth / 5 + 1, top - 10 * piecePx / 11};
}

DiagramPoint DiagramGeometry::RankNumeral(int rank) const {
  return {left + 9 * cellWidth + cellHeight / 7, top + (rank - 1) * cellHeight + piecePx / 3};
}

DiagramRect DiagramGeometry::Square(int file, int rank) const {
  // File 9 is the leftmost column and rank 1 the top row, so Square(9, 1) starts at (left, top).
  const int x = left + (9 - file) * cellWidth;
  const int y = top + (rank - 1) * cellHeight;
  return {x, y, x + cellWidth, y + cellHeight};
}

DiagramPoint DiagramGeometry::Piece(int file, int rank) const {
  const DiagramRect s = Square(file, rank);
  if (centredPieces) {
    // The grid pen's width is added so the piece centres in the cell inside the grid line.
    return {s.left + (cellWidth - piecePx + gridPen) / 2, s.top + (cellHeight - piecePx + gridPen) / 2};
  }
  return {s.left + cellWidth / 10 + 1, s.top + cellHeight / 6 + 1};
}

DiagramPoint DiagramGeometry::PromotedMark(int file, int rank) const {
  const DiagramRect s = Square(file, rank);
  return {s.left + cellWidth / 5, s.top + cellHeight / 12 - (liftPromotedMark ? 1 : 0)};
}

DiagramPoint DiagramGeometry::PromotedBase(int file, int rank) const {
  const DiagramRect s = Square(file, rank);
  return {s.left + cellWidth / 5, s.top + cellHeight / 2};
}

DiagramRect DiagramGeometry::Frame() const {
  // Starts one pixel above the board's top and ends two pixels past its right edge.
  return {left, top - 1, left + 9 * cellWidth + 2, top + 9 * cellHeight + 1};
}

DiagramGeometry BitmapDiagramGeometry(DiagramSize size, int zoom) {
  zoom = ClampZoom(zoom);
  const DiagramFontPoints points = DiagramFontPointsOf(size);
  DiagramGeometry g;
  // Points are multiplied before conversion, so rounding happens once: 13 points at zoom 2 gives
  // 35 pixels, not 2*17 = 34.
  g.numeralPx = FontPixelHeight(points.numerals * zoom);
  g.labelPx = FontPixelHeight(points.labels * zoom);
  g.piecePx = FontPixelHeight(points.pieces * zoom);
  g.commentPx = FontPixelHeight(points.comment * zoom);
  SetBitmapBoard(g);
  g.titleTop = g.cellHeight / 5;
  const bool large = size == DiagramSize::kLarge;
  g.framePen = large ? 3 : 2;
  g.gridPen = large ? 2 : 1;
  if (zoom > 1) {
    // Medium at zoom 5: framePen 2+4 = 6, gridPen 1+1 = 2.
    g.framePen += zoom * 4 / 5;
    g.gridPen += zoom / 3;
  }
  g.boldLastMove = size == DiagramSize::kSmall || size == DiagramSize::kCompact;
  g.liftPromotedMark = large;
  return g;
}

DiagramCanvas BitmapDiagramCanvas(DiagramSize size, int zoom, int commentLines) {
  zoom = ClampZoom(zoom);
  // The canvas follows the zoom-1 piece height: medium with h1 = 17 at zoom 1 gives a width of
  // 13*22-1 = 285 and a height of 25*115/10-18 = 269.
  const int h1 = FontPixelHeight(DiagramFontPointsOf(size).pieces);
  const DiagramCanvas adjust = Adjustment(size);
  DiagramCanvas canvas{zoom * 13 * (13 * h1 / 10) + adjust.width,
                       zoom * (15 * h1 / 10) * 115 / 10 + adjust.height};
  if (commentLines > 0) {
    const DiagramGeometry g = BitmapDiagramGeometry(size, zoom);
    // The bottom of the last comment line plus half a line; the canvas only grows, never shrinks.
    const int bottom = g.Comment().y + commentLines * g.CommentPitch() + g.CommentPitch() / 2;
    canvas.height = std::max(canvas.height, bottom);
  }
  return canvas;
}

DiagramGeometry PrintedDiagramGeometry(bool doubled, int dpi) {
  const int factor = doubled ? 2 : 1;
  DiagramGeometry g;
  g.numeralPx = FontPixelHeight(8 * factor, dpi);
  g.labelPx = FontPixelHeight(11 * factor, dpi);
  g.piecePx = FontPixelHeight(13 * factor, dpi);
  g.commentPx = g.labelPx;
  const int h = g.piecePx;
  g.left = 26 * h / 10;
  g.top = doubled ? 4 * h : 6 * h;
  g.cellWidth = 14 * h / 10 + 1;
  g.cellHeight = 16 * h / 10 - 1;
  // Half a label line above the numerals' top, which is 10/11 of a piece height above the board.
  g.titleTop = g.top - 10 * h / 11 - 3 * g.labelPx / 2;
  // The screen's pens, as thick on paper as on a 96 dots-per-inch screen.
  const int scale = std::max(1, dpi / 96);
  // At 600 dpi the scale is 6, giving a 12-pixel frame and a 6-pixel grid; below 192 dpi the scale
  // stays 1.
  g.framePen = 2 * scale;
  g.gridPen = scale;
  return g;
}

DiagramPoint PrintedQuarterOffset(const DiagramGeometry& geometry, int quarter) {
  // Quarters 1 and 3 shift right by 12.5 cells (integer 25*cellWidth/2); quarters 2 and 3 shift
  // down 15 rows.
  return {quarter % 2 == 1 ? 25 * geometry.cellWidth / 2 : 0,
          quarter >= 2 ? 15 * geometry.cellHeight : 0};
}

DiagramGeometry PhoneDiagramGeometry(PhoneView view) {
  DiagramGeometry g;
  g.framePen = 1;
  g.gridPen = 1;
  g.centredPieces = true;
  // Six points at 96 dpi: (576+36)/72 = 8 pixels.
  g.numeralPx = g.labelPx = g.commentPx = FontPixelHeight(6);
  if (view == PhoneView::k9x9) {
    // Seven points give h = 9: cells 117/11 = 10 wide and 135/14 = 9 high, so piecePx = 9-2 = 7.
    const int h = FontPixelHeight(7);
    g.numerals = false;
    g.left = 0;
    g.top = 1;  // the frame's top line lies above the board's edge
    g.cellWidth = 13 * h / 11;
    g.cellHeight = 15 * h / 14;
  } else {
    // Eight points give h = 11: cells 12 by 12 and piecePx 10; a negative left puts the board's
    // leftmost columns outside the 94-pixel canvas.
    const int h = FontPixelHeight(8);
    g.left = view == PhoneView::k7x6 ? -25 : -36;
    g.top = 10;
    g.cellWidth = 13 * h / 10 - 2;
    g.cellHeight = 15 * h / 10 - 4;
  }
  g.piecePx = std::min(g.cellWidth, g.cellHeight) - 2;
  return g;
}

std::array<DiagramPoint, 5> PieceOutline(int x, int y, int w, int h, bool pointDown) {
  const int c = x + w / 2;
  const int t = y + h / 6;
  std::array<DiagramPoint, 5> points{{{c, t},
                                      {c - 2 * w / 5, t + h / 7},
                                      {x + 1, t + h - 2 * h / 5},
                                      {c + w / 2 - 2, t + h - 2 * h / 5},
                                      {c + 35 * w / 100, t + h / 7}}};
  if (pointDown) {
    // Reflects each point through the box's centre: with x = 0 and w = 10, a point at x 0 moves to
    // 9.
    for (DiagramPoint& p : points) p = {2 * x + w - 1 - p.x, 2 * y + h - 1 - p.y};
  }
  return points;
}

}  // namespace sorvi
