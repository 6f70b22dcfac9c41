// Piece-set formats, the 31-image list, squares, grid and the glide of a moving piece.
#include "mainwindow/board/board_geometry.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// Each two-row size is 16 cells by 2: 864x120 gives 54x60, 640x90 gives 40x45 and 528x72 gives
// 33x36.
TEST(PieceCells, TwoRowSizesAndFourRowFallback) {
  struct Case {
    int w, h;
    PieceSetFormat format;
    int cellW, cellH;
    LayoutSize layout;
  };
  // Any other size is read as four rows of 14 cells with integer division. For example 640x91
  // gives 640/14 = 45 and 91/4 = 22, and a 45-pixel cell counts as the large layout.
  const Case cases[] = {
      {864, 120, PieceSetFormat::kTwoRow, 54, 60, LayoutSize::kLarge},
      {640, 90, PieceSetFormat::kTwoRow, 40, 45, LayoutSize::kStandard},
      {528, 72, PieceSetFormat::kTwoRow, 33, 36, LayoutSize::kSmall},
      {560, 180, PieceSetFormat::kFourRow, 40, 45, LayoutSize::kStandard},  // 14 x 4 of 40 x 45
      {462, 144, PieceSetFormat::kFourRow, 33, 36, LayoutSize::kSmall},
      {640, 91, PieceSetFormat::kFourRow, 45, 22, LayoutSize::kLarge},  // not a two-row size
  };
  for (const Case& c : cases) {
    const auto g = PieceCellsOf(c.w, c.h);
    ASSERT_TRUE(g.has_value()) << c.w << "x" << c.h;
    EXPECT_EQ(g->format, c.format) << c.w << "x" << c.h;
    EXPECT_EQ(g->cellWidth, c.cellW);
    EXPECT_EQ(g->cellHeight, c.cellH);
    EXPECT_EQ(LayoutOfCellWidth(g->cellWidth), c.layout);
  }
  // A 13-pixel width divides by 14 to zero, so there is no result, and 0x0 likewise.
  EXPECT_FALSE(PieceCellsOf(13, 100).has_value());
  EXPECT_FALSE(PieceCellsOf(0, 0).has_value());
}

// The pitch between squares is the cell plus 2 pixels, so 40x45 cells step by 42 and 47.
TEST(PieceCells, StandardPitch) {
  const auto g = PieceCellsOf(640, 90);
  const BoardGeometry geometry(g->cellWidth, g->cellHeight);
  EXPECT_EQ(geometry.Cw(), 42);
  EXPECT_EQ(geometry.Ch(), 47);
}

// Two-row sets take image i from column i-1 of row 0 for side 1 (side 2 starts again at column 0
// of row 1) and have no mask. Four-row sets order the columns differently, put the kings in column
// 0, and keep each mask two rows below its picture.
TEST(PieceImageSource, TwoRowKingsDifferFourRowShareColumnZero) {
  struct Case {
    int image;
    CellRef twoRow;
    CellRef fourRow;
  };
  const Case cases[] = {
      {1, {0, 0}, {7, 0}},    // 歩
      {2, {1, 0}, {13, 0}},   // と
      {12, {11, 0}, {1, 0}},  // 飛
      {13, {12, 0}, {8, 0}},  // 竜
      {14, {13, 0}, {0, 0}},  // side 1's king upright
      {15, {0, 1}, {7, 1}},   // side 2's 歩
      {28, {14, 1}, {0, 1}},  // side 2's king turned: second design
      {29, {14, 0}, {0, 0}},  // side 2's king upright
      {30, {13, 1}, {0, 1}},  // side 1's king turned
  };
  for (const Case& c : cases) {
    const auto two = PieceImageSourceOf(PieceSetFormat::kTwoRow, c.image);
    const auto four = PieceImageSourceOf(PieceSetFormat::kFourRow, c.image);
    ASSERT_TRUE(two && four) << c.image;
    EXPECT_EQ(two->picture.column, c.twoRow.column) << c.image;
    EXPECT_EQ(two->picture.row, c.twoRow.row) << c.image;
    EXPECT_FALSE(two->mask.has_value());
    EXPECT_EQ(four->picture.column, c.fourRow.column) << c.image;
    EXPECT_EQ(four->picture.row, c.fourRow.row) << c.image;
    ASSERT_TRUE(four->mask.has_value());
    EXPECT_EQ(four->mask->row, c.fourRow.row + 2);
  }
  // Images outside 1 to 30 have no source, so 0 and 31 both fail.
  EXPECT_FALSE(PieceImageSourceOf(PieceSetFormat::kTwoRow, 0));
  EXPECT_FALSE(PieceImageSourceOf(PieceSetFormat::kTwoRow, 31));
}

// Turning adds 14 to side 1's images and subtracts 14 from side 2's, so 1 becomes 15 and 27
// becomes 13. Kings instead map to the named turned and upright images, 0 stays empty, and 29
// unturned gives 0.
TEST(ImageIndexOf, TurningSwapsSidesAndKingDesigns) {
  EXPECT_EQ(ImageIndexOf(1, false), 1);
  EXPECT_EQ(ImageIndexOf(28, false), 28);
  EXPECT_EQ(ImageIndexOf(1, true), 15);
  EXPECT_EQ(ImageIndexOf(13, true), 27);
  EXPECT_EQ(ImageIndexOf(15, true), 1);
  EXPECT_EQ(ImageIndexOf(27, true), 13);
  EXPECT_EQ(ImageIndexOf(14, true), kSide1KingTurnedImage);
  EXPECT_EQ(ImageIndexOf(28, true), kSide2KingUprightImage);
  EXPECT_EQ(ImageIndexOf(0, true), 0);
  EXPECT_EQ(ImageIndexOf(29, false), 0);
}

// The grid starts at (6, 18) and each square's origin is one pixel inside it. Unturned, file 1 is
// the rightmost column and rank 1 the top row, so 1一 is at x = 8*42 + 7; turned, it moves to the
// left column and bottom row.
TEST(BoardGeometry, SquareOriginAndBack) {
  const BoardGeometry g(40, 45);
  EXPECT_EQ(g.SquareOrigin(1, 1, false), (Pixel{8 * 42 + 7, 19}));
  EXPECT_EQ(g.SquareOrigin(1, 1, true), (Pixel{7, 8 * 47 + 19}));
  EXPECT_EQ(g.SquareOrigin(9, 9, false), (Pixel{7, 8 * 47 + 19}));
  // Every square's origin plus 20 pixels maps back to the same file and rank in both orientations.
  for (const bool flipped : {false, true}) {
    for (int f = 1; f <= 9; ++f) {
      for (int r = 1; r <= 9; ++r) {
        const Pixel o = g.SquareOrigin(f, r, flipped);
        const auto back = g.SquareAt({o.x + 20, o.y + 20}, flipped);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, (std::pair{f, r}));
      }
    }
  }
  // x 5 is left of the grid line at 6, x 6 + 9*42 is past the right edge, and y 17 is above the
  // top line at 18.
  EXPECT_FALSE(g.SquareAt({5, 100}, false));
  EXPECT_FALSE(g.SquareAt({6 + 9 * 42, 100}, false));
  EXPECT_FALSE(g.SquareAt({100, 17}, false));
}

// The frame spans one full pitch from grid line to grid line, one pixel outside the square's
// origin.
TEST(BoardGeometry, FrameLiesOnTheGridLines) {
  const BoardGeometry g(40, 45);
  const auto f = g.SquareFrame(9, 1, false);
  EXPECT_EQ(f.left, 6);
  EXPECT_EQ(f.top, 18);
  EXPECT_EQ(f.right, 6 + 42);
  EXPECT_EQ(f.bottom, 18 + 47);
  const auto turned = g.SquareFrame(9, 1, true);
  EXPECT_EQ(turned.left, 6 + 8 * 42);
  EXPECT_EQ(turned.top, 18 + 8 * 47);
}

// The four star points sit on the intersections three and six pitches from the grid corner.
TEST(BoardGeometry, StarPointsAndCoordinates) {
  const BoardGeometry g(54, 60);  // large: cw 56, ch 62
  const std::vector<Pixel> stars = g.StarPoints();
  ASSERT_EQ(stars.size(), 4u);
  EXPECT_EQ(stars[0], (Pixel{6 + 3 * 56, 18 + 3 * 62}));
  EXPECT_EQ(stars[3], (Pixel{6 + 6 * 56, 18 + 6 * 62}));

  // Unturned, digit 1 is centred over the rightmost column at 8*56 + 28, and turning puts it over
  // the leftmost. The ninth digit's x is 20, 24 and 28 for small, standard and large.
  const auto digits = g.FileDigits(false);
  EXPECT_EQ(digits[0].index, 1);
  EXPECT_EQ(digits[0].at.x, 8 * 56 + 28);
  EXPECT_EQ(digits[8].at.x, 28);
  EXPECT_EQ(g.FileDigits(true)[0].at.x, 28);
  EXPECT_EQ(BoardGeometry(33, 36).FileDigits(false)[8].at.x, 20);
  EXPECT_EQ(BoardGeometry(40, 45).FileDigits(false)[8].at.x, 24);

  // Rank kanji stand right of the nine columns at x = 9*56 + 9. Each sits a third of a pitch plus
  // 10 below its row's top line, and turning reverses their order.
  const auto ranks = g.RankKanji(false);
  EXPECT_EQ(ranks[0].at.x, 9 * 56 + 9);
  EXPECT_EQ(ranks[0].at.y, 18 + 62 / 3 + 10);
  EXPECT_EQ(ranks[8].at.y, 18 + 62 / 3 + 8 * 62 + 10);
  EXPECT_EQ(g.RankKanji(true)[0].at.y, ranks[8].at.y);
}

TEST(Glide, StepsAndHandStarts) {
  const BoardGeometry g(40, 45);
  // 7七 to 7六: n = 2 steps of 47 / 3 pixels down... upward on screen.
  const auto steps = GlideSteps({7, 7}, {7, 6}, false, g);
  // The step count is twice the larger of the file and rank distances. Each step moves that
  // distance times the pitch divided by one more than the count, so one rank gives 2 steps of 47/3
  // = 15 pixels.
  ASSERT_EQ(steps.size(), 2u);
  const Pixel start = g.SquareOrigin(7, 7, false);
  EXPECT_EQ(steps[0], (Pixel{start.x, start.y - 47 / 3}));
  EXPECT_EQ(steps[1], (Pixel{start.x, start.y - 2 * (47 / 3)}));

  // 8八 to 2二: six files and six ranks, twelve steps ending short of the destination.
  const auto diagonal = GlideSteps({8, 8}, {2, 2}, false, g);
  ASSERT_EQ(diagonal.size(), 12u);
  const Pixel from = g.SquareOrigin(8, 8, false);
  // Here each step moves 6*42/13 = 19 and 6*47/13 = 21 pixels, so the last of the 12 steps stops
  // one step short of 2二.
  EXPECT_EQ(diagonal.back(), (Pixel{from.x + 12 * (6 * 42 / 13), from.y - 12 * (6 * 47 / 13)}));

  // Turned round every coordinate becomes 10 - x, so the path starts at the turned square.
  const auto turned = GlideSteps({7, 7}, {7, 6}, true, g);
  const Pixel turnedStart = g.SquareOrigin(7, 7, true);
  // Turned round, the same move goes down the screen by 15 pixels.
  EXPECT_EQ(turned[0], (Pixel{turnedStart.x, turnedStart.y + 47 / 3}));

  struct HandCase {
    Side side;
    HandKind kind;
    int file, rank;
  };
  // Hand pieces glide from squares off the board: file -1 for side 1, from pawns at rank 9 up to
  // the rook at 6, and file 11 for side 2, from pawns at rank 1 down to the bishop at 4.
  const HandCase hands[] = {{1, hand::kPawn, -1, 9},   {1, hand::kLance, -1, 8},
                            {1, hand::kKnight, -1, 8}, {1, hand::kSilver, -1, 7},
                            {1, hand::kGold, -1, 7},   {1, hand::kRook, -1, 6},
                            {2, hand::kPawn, 11, 1},   {2, hand::kKnight, 11, 2},
                            {2, hand::kGold, 11, 3},   {2, hand::kBishop, 11, 4}};
  for (const HandCase& c : hands) {
    const GlideSquare s = HandStartSquare(c.side, c.kind);
    EXPECT_EQ(s.file, c.file) << c.side << "/" << int{c.kind};
    EXPECT_EQ(s.rank, c.rank) << c.side << "/" << int{c.kind};
  }
  // A pawn dropped from side 1's hand on 5五: max(4, 6) * 2 steps.
  EXPECT_EQ(GlideSteps(HandStartSquare(1, hand::kPawn), {5, 5}, false, g).size(), 12u);
}

}  // namespace
}  // namespace sorvi
