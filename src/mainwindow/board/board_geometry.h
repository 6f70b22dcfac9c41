// Where things go on the board picture: the piece cells cut from a piece-set bitmap, the
// square pitch, the grid, the coordinates and the path of a gliding piece.
//
// Piece-set bitmap formats:
//   two-row  (864 x 120, 640 x 90, 528 x 72): 16 x 2 cells; row 0 upright, row 1 turned;
//            columns 0..13 = kinds 1..14, column 14 = side 2's king, aqua is transparent.
//   four-row (any other size): 14 x 4 cells; rows 0/1 upright/turned, rows 2/3 their masks;
//            columns 玉 飛 角 金 銀 桂 香 歩 竜 馬 成銀 成桂 成香 と.
// The piece image list has 31 entries: 0 empty, 1..14 upright kinds, 15..28 turned kinds,
// 29 side 2's king upright, 30 side 1's king turned.
#pragma once

#include <optional>
#include <vector>

#include "model/pieces.h"

namespace sorvi {

// The three window layouts; the letter ends the names of their bitmap files.
enum class LayoutSize { kLarge = 0, kStandard = 1, kSmall = 2 };
char LayoutLetter(LayoutSize layout);  // 'E', 'L', 'S'

inline constexpr int kPieceImageCount = 31;
inline constexpr int kSide2KingUprightImage = 29;
inline constexpr int kSide1KingTurnedImage = 30;

enum class PieceSetFormat { kTwoRow, kFourRow };

struct PieceCellGeometry {
  PieceSetFormat format = PieceSetFormat::kTwoRow;
  int cellWidth = 0;   // W
  int cellHeight = 0;  // H
};

// nullopt when the bitmap is too small to hold one cell of either format.
std::optional<PieceCellGeometry> PieceCellsOf(int bitmapWidth, int bitmapHeight);
LayoutSize LayoutOfCellWidth(int cellWidth);

struct CellRef {
  int column = 0;
  int row = 0;
};
struct PieceImageSource {
  CellRef picture;
  std::optional<CellRef> mask;  // four-row format only
};
// Which cell of the bitmap draws image index 1..30; nullopt for 0 or out of range.
std::optional<PieceImageSource> PieceImageSourceOf(PieceSetFormat format, int imageIndex);

// The picture for a piece of this kind, turned round with the board when flipped.
int ImageIndexOf(PieceKind kind, bool flipped);

struct Pixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct TextAnchor {
  Pixel at;       // left edge, vertical centre of the text
  int index = 0;  // file or rank 1..9
};

// Pixel geometry of the board picture for one piece cell size. Coordinates are inside the
// board image; the grid's top-left corner is at (6, 18).
class BoardGeometry {
 public:
  static constexpr int kGridLeft = 6;
  static constexpr int kGridTop = 18;

  BoardGeometry(int cellWidth, int cellHeight) : cellWidth_(cellWidth), cellHeight_(cellHeight) {}

  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Cw() const { return cellWidth_ + 2; }  // square pitch
  int Ch() const { return cellHeight_ + 2; }
  LayoutSize Layout() const { return LayoutOfCellWidth(cellWidth_); }

  // Top-left pixel of a piece on a square.
  Pixel SquareOrigin(int file, int rank, bool flipped) const;
  // The square under a pixel of the board image, or nullopt off the grid.
  std::optional<std::pair<int, int>> SquareAt(Pixel p, bool flipped) const;

  // The grid lines around a square (inclusive pixel coordinates), where a frame goes.
  struct Frame {
    int left, top, right, bottom;
  };
  Frame SquareFrame(int file, int rank, bool flipped) const;
  // Crossings that carry a star point.
  std::vector<Pixel> StarPoints() const;
  std::vector<TextAnchor> FileDigits(bool flipped) const;
  std::vector<TextAnchor> RankKanji(bool flipped) const;
  // Smallest board image that holds the grid and the coordinates.
  int MinimumImageWidth() const { return 9 * Cw() + 9 + CoordinateWidth() + 2; }
  int MinimumImageHeight() const { return kGridTop + 9 * Ch() + 6; }
  int CoordinateWidth() const;  // width of one full-width coordinate character

 private:
  int cellWidth_;
  int cellHeight_;
};

// Squares of a glide; file -1 / 11 stand beside the board for a piece coming from a hand.
struct GlideSquare {
  int file = 0;
  int rank = 0;
};
// The square a dropped piece starts from: beside the board next to its side's hand.
GlideSquare HandStartSquare(Side side, HandKind handKind);
// Pixel positions of the floating piece, one per step, from the start square towards the
// destination; the piece is drawn at its destination afterwards.
std::vector<Pixel> GlideSteps(GlideSquare from, GlideSquare to, bool flipped,
                              const BoardGeometry& geometry);

}  // namespace sorvi
