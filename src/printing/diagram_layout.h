// Where everything of a position diagram goes: the font sizes of each diagram size, the
// board's edges and cells, the places of numerals, pieces, hands and comment, the canvas
// of a diagram bitmap, the printed diagram and the three phone pictures. Pixels of the
// device drawn on; a point on the board is the top-left corner of a character's box.
#pragma once

#include <array>

namespace sorvi {

enum class DiagramSize {
  kSmall = 0,    // 小
  kMedium = 1,   // 中
  kLarge = 2,    // 大
  kCompact = 3,  // the diagram book's pages
};

// The setting value (0 小, 1 中, 2 大) as a size; anything else as 中.
DiagramSize DiagramSizeOfSetting(int size);

enum class PhoneView { k6x5, k7x6, k9x9 };

struct DiagramFontPoints {
  int numerals = 0;  // file and rank numerals, the small promoted pieces
  int labels = 0;    // title, side labels, pieces in hand
  int pieces = 0;
  int comment = 0;
};

DiagramFontPoints DiagramFontPointsOf(DiagramSize size);

// The character height in pixels of a font of `points` at `dpi`, rounded to nearest.
int FontPixelHeight(int points, int dpi = 96);

struct DiagramPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DiagramPoint&) const = default;
};

struct DiagramRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool operator==(const DiagramRect&) const = default;
};

struct DiagramGeometry {
  // Character heights in pixels.
  int numeralPx = 0;
  int labelPx = 0;
  int piecePx = 0;
  int commentPx = 0;
  int left = 0;  // the board's left and top edges
  int top = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int framePen = 1;
  int gridPen = 1;
  int titleTop = 0;
  bool numerals = true;       // the 9x9 phone picture has none
  bool boldLastMove = false;  // 小 and compact
  bool liftPromotedMark = false;  // 大: "成" one pixel higher
  bool centredPieces = false;     // the phone pictures' small cells: pieces in the middle

  int TitleTop() const { return titleTop; }
  // i = 1..9 from the left, showing "９" .. "１".
  DiagramPoint FileNumeral(int i) const;
  DiagramPoint RankNumeral(int rank) const;
  DiagramRect Square(int file, int rank) const;
  DiagramPoint Piece(int file, int rank) const;
  // The two small characters of a promoted lance, knight or silver.
  DiagramPoint PromotedMark(int file, int rank) const;
  DiagramPoint PromotedBase(int file, int rank) const;
  // The outer edge of the frame; the frame's pen lies inside it.
  DiagramRect Frame() const;
  // Sente's column runs down from here; gote's column is turned half round about its
  // start, so it runs up from the board's bottom to the left of x.
  DiagramPoint SenteColumn() const { return {left + 10 * cellWidth, top}; }
  DiagramPoint GoteColumn() const { return {left - labelPx / 2, top + 9 * cellHeight}; }
  int LabelPitch() const { return labelPx; }
  int HandPitch() const { return labelPx * 95 / 100; }
  DiagramPoint Comment() const { return {left, top + 19 * cellHeight / 2}; }
  int CommentPitch() const { return labelPx; }
};

// A diagram bitmap's layout at a zoom of 1..10 (outside values are clamped).
DiagramGeometry BitmapDiagramGeometry(DiagramSize size, int zoom);

struct DiagramCanvas {
  int width = 0;
  int height = 0;
  bool operator==(const DiagramCanvas&) const = default;
};

// The bitmap of a diagram: 13 piece cells wide and 11.5 rows high with a fixed
// adjustment per size. A comment below the board would fall outside it, so the canvas
// grows to hold `commentLines` lines and half a line below them.
DiagramCanvas BitmapDiagramCanvas(DiagramSize size, int zoom, int commentLines);

// The printer's layout at `dpi`: 8, 11 and 13 points ("[小]"), each doubled ("[大]").
// The title stands half a line above the file numerals.
DiagramGeometry PrintedDiagramGeometry(bool doubled, int dpi);
// Where quarter 0..3 of a page (left to right, then down) starts: 12.5 cells to the
// right and 15 rows down.
DiagramPoint PrintedQuarterOffset(const DiagramGeometry& geometry, int quarter);

// The phone pictures: a fixed 94 x 84 canvas. The cells follow a piece font of 7 points
// (9x9) or 8 points; the pieces are written a little smaller, in the middle of a cell.
inline constexpr DiagramCanvas kPhoneCanvas{94, 84};
DiagramGeometry PhoneDiagramGeometry(PhoneView view);

// The side mark's pentagon (a piece's outline, point up) in the box at (x, y) of width w
// and height h; turned half round about the box's centre when `pointDown`.
std::array<DiagramPoint, 5> PieceOutline(int x, int y, int w, int h, bool pointDown);

}  // namespace sorvi
