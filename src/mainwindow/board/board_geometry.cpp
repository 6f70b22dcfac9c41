/*
 * Maps between board squares, piece-bitmap cells and pixels for the three layouts. A piece set is
 * either a two-row sheet, recognised by one of three exact sizes, or a four-row sheet split into
 * 14 columns. PieceImageSourceOf turns an image index into the cell to copy from either kind of
 * sheet, and ImageIndexOf goes the other way from a piece kind. BoardGeometry places squares, star
 * points and labels from kGridLeft, kGridTop, Cw() and Ch(), mirroring them when the board is
 * flipped.
 */
#include "mainwindow/board/board_geometry.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace sorvi {

namespace {

struct TwoRowSize {
  int width, height;
};
// Each two-row sheet splits into 16 columns by 2 rows; for example, 864x120 gives cells of 54x60.
constexpr std::array<TwoRowSize, 3> kTwoRowSizes = {{{864, 120}, {640, 90}, {528, 72}}};

// Four-row column of each side-1 kind 1..14 (歩 と 香 成香 桂 成桂 銀 成銀 金 角 馬 飛 竜 玉).
constexpr std::array<int, 15> kFourRowColumn = {-1, 7, 13, 6, 12, 5, 11, 4, 10, 3, 2, 9, 1, 8, 0};

}  // namespace

char LayoutLetter(LayoutSize layout) {
  switch (layout) {
    case LayoutSize::kLarge:
      return 'E';
    case LayoutSize::kStandard:
      return 'L';
    case LayoutSize::kSmall:
      return 'S';
  }
  return 'L';
}

std::optional<PieceCellGeometry> PieceCellsOf(int bitmapWidth, int bitmapHeight) {
  for (const TwoRowSize& s : kTwoRowSizes) {
    if (bitmapWidth == s.width && bitmapHeight == s.height) {
      return PieceCellGeometry{PieceSetFormat::kTwoRow, s.width / 16, s.height / 2};
    }
  }
  // Any other size is read as four rows of 14 columns: 560x240 gives 40x60 cells, and a sheet
  // under 14 pixels wide or 4 tall is rejected.
  const int w = bitmapWidth / 14, h = bitmapHeight / 4;
  if (w < 1 || h < 1) return std::nullopt;
  return PieceCellGeometry{PieceSetFormat::kFourRow, w, h};
}

LayoutSize LayoutOfCellWidth(int cellWidth) {
  if (cellWidth == 40) return LayoutSize::kStandard;
  if (cellWidth == 33) return LayoutSize::kSmall;
  return LayoutSize::kLarge;
}

std::optional<PieceImageSource> PieceImageSourceOf(PieceSetFormat format, int imageIndex) {
  if (imageIndex < 1 || imageIndex >= kPieceImageCount) return std::nullopt;
  // Reduce every image to (side-1 kind, turned, second king design).
  int kind = 0;
  bool turned = false;
  bool side2King = false;
  if (imageIndex <= 14) {
    kind = imageIndex;
  } else if (imageIndex <= 28) {
    kind = imageIndex - 14;
    turned = true;
    side2King = kind == kind::kKing;
  } else if (imageIndex == kSide2KingUprightImage) {
    kind = kind::kKing;
    side2King = true;
  } else {
    kind = kind::kKing;
    turned = true;
  }
  const int row = turned ? 1 : 0;
  if (format == PieceSetFormat::kTwoRow) {
    const int column = side2King ? 14 : kind - 1;
    return PieceImageSource{{column, row}, std::nullopt};
  }
  // A four-row sheet orders kinds by kFourRowColumn and adds a second cell two rows lower; for
  // example, kind 1 upright is column 7, row 0, paired with row 2.
  const int column = kFourRowColumn[static_cast<std::size_t>(kind)];
  return PieceImageSource{{column, row}, CellRef{column, row + 2}};
}

int ImageIndexOf(PieceKind kind, bool flipped) {
  if (!IsValidKind(kind)) return 0;
  if (!flipped) return kind;
  if (kind == kind::kKing) return kSide1KingTurnedImage;
  if (kind == kind::kKing + kind::kSide2Offset) return kSide2KingUprightImage;
  // Flipping moves kinds below 15 up by 14 and the others down by 14; for example, 3 becomes 17
  // and 17 goes back to 3.
  return kind < 15 ? kind + 14 : kind - 14;
}

Pixel BoardGeometry::SquareOrigin(int file, int rank, bool flipped) const {
  // Unflipped, file 9 is the leftmost column and rank 1 the top row; flipped, file 1 and rank 9
  // take those places. SquareFrame steps back the one pixel added here.
  if (flipped) return {(file - 1) * Cw() + kGridLeft + 1, (9 - rank) * Ch() + kGridTop + 1};
  return {(9 - file) * Cw() + kGridLeft + 1, (rank - 1) * Ch() + kGridTop + 1};
}

std::optional<std::pair<int, int>> BoardGeometry::SquareAt(Pixel p, bool flipped) const {
  const int dx = p.x - kGridLeft, dy = p.y - kGridTop;
  if (dx < 0 || dy < 0 || dx >= 9 * Cw() || dy >= 9 * Ch()) return std::nullopt;
  const int column = dx / Cw(), row = dy / Ch();
  if (flipped) return std::pair{column + 1, 9 - row};
  return std::pair{9 - column, row + 1};
}

BoardGeometry::Frame BoardGeometry::SquareFrame(int file, int rank, bool flipped) const {
  const Pixel o = SquareOrigin(file, rank, flipped);
  return {o.x - 1, o.y - 1, o.x - 1 + Cw(), o.y - 1 + Ch()};
}

std::vector<Pixel> BoardGeometry::StarPoints() const {
  std::vector<Pixel> points;
  for (int i : {3, 6}) {
    for (int j : {3, 6}) points.push_back({kGridLeft + i * Cw(), kGridTop + j * Ch()});
  }
  return points;
}

int BoardGeometry::CoordinateWidth() const {
  switch (Layout()) {
    case LayoutSize::kLarge:
      return 14;
    case LayoutSize::kStandard:
      return 12;
    case LayoutSize::kSmall:
      return 11;
  }
  return 12;
}

std::vector<TextAnchor> BoardGeometry::FileDigits(bool flipped) const {
  const LayoutSize layout = Layout();
  const int a = layout == LayoutSize::kLarge ? 28 : layout == LayoutSize::kStandard ? 24 : 20;
  std::vector<TextAnchor> digits;
  for (int f = 1; f <= 9; ++f) {
    const int x = flipped ? (f - 1) * Cw() + a : (9 - f) * Cw() + a;
    // 6 pixels above the grid: the digits sit in the board image's top margin.
    digits.push_back({{x, kGridTop - 6}, f});
  }
  return digits;
}

std::vector<TextAnchor> BoardGeometry::RankKanji(bool flipped) const {
  std::vector<TextAnchor> ranks;
  for (int r = 1; r <= 9; ++r) {
    const int row = flipped ? 9 - r : r - 1;
    ranks.push_back({{9 * Cw() + 9, kGridTop + Ch() / 3 + row * Ch() + 10}, r});
  }
  return ranks;
}

GlideSquare HandStartSquare(Side side, HandKind handKind) {
  int group = 3;  // 角 飛 玉
  if (handKind == hand::kPawn) {
    group = 0;
  } else if (handKind == hand::kLance || handKind == hand::kKnight) {
    group = 1;
  } else if (handKind == hand::kSilver || handKind == hand::kGold) {
    group = 2;
  }
  // Hand pieces start off the board: side 1 at file -1, going up from rank 9 by group, and the
  // other side at file 11, going down from rank 1. For example, a side-1 silver starts at (-1, 7).
  if (side == 1) return {-1, 9 - group};
  return {11, 1 + group};
}

std::vector<Pixel> GlideSteps(GlideSquare from, GlideSquare to, bool flipped,
                              const BoardGeometry& geometry) {
  if (flipped) {
    from = {10 - from.file, 10 - from.rank};
    to = {10 - to.file, 10 - to.rank};
  }
  // Each step is 1/(n+1) of the whole distance, so the last of the n steps stops short of the
  // target. For example, one file and two ranks give n = 4 and steps of a fifth of the distance.
  const int n = 2 * std::max(std::abs(to.rank - from.rank), std::abs(to.file - from.file));
  const int stepX = (from.file - to.file) * geometry.Cw() / (n + 1);
  const int stepY = (to.rank - from.rank) * geometry.Ch() / (n + 1);
  Pixel at{(9 - from.file) * geometry.Cw() + BoardGeometry::kGridLeft + 1,
           (from.rank - 1) * geometry.Ch() + BoardGeometry::kGridTop + 1};
  std::vector<Pixel> steps;
  for (int i = 0; i < n; ++i) {
    at.x += stepX;
    at.y += stepY;
    steps.push_back(at);
  }
  return steps;
}

}  // namespace sorvi
