#include "tume01/solver_board.h"

#include <gtest/gtest.h>

#include <array>

#include "test_positions.h"

namespace sorvi::tume {
namespace {

using testing::FromSfen;

TEST(SolverBoard, ReadsSquaresCodesHandsAndTarget) {
  std::array<signed char, kSolverBoardSize> b{};
  b[5] = -8;         // side 2's king on 5一 (j = 5)
  b[9 * 8 + 5] = 8;  // side 1's king on 5九 (j = 77)
  b[9 + 1] = 15;     // side 1's dragon on 1二
  b[81] = -14;       // side 2's horse on 9九
  b[83 + 0] = 2;     // side 1: two pawns
  b[83 + 6] = 1;     // side 1: a rook
  b[91 + 4] = 3;     // side 2: three golds
  b[98] = 77;
  b[99] = 5;
  const auto r = FromSolverBoard(b.data(), 0);
  ASSERT_TRUE(r.position) << r.error;
  const Position& pos = *r.position;
  EXPECT_EQ(pos.SideToMove(), kBlack);  // T = 0: side 2's king is mated, side 1 attacks
  EXPECT_EQ(pos.KingSquare(kWhite), MakeSquare(5, 1));
  EXPECT_EQ(pos.KingSquare(kBlack), MakeSquare(5, 9));
  EXPECT_EQ(pos.At(MakeSquare(1, 2)), MakePiece(kBlack, kDragon));
  EXPECT_EQ(pos.At(MakeSquare(9, 9)), MakePiece(kWhite, kHorse));
  EXPECT_EQ(pos.HandOf(kBlack).Count(kPawn), 2);
  EXPECT_EQ(pos.HandOf(kBlack).Count(kRook), 1);
  EXPECT_EQ(pos.HandOf(kWhite).Count(kGold), 3);
  EXPECT_EQ(FromSolverBoard(b.data(), 1).position->SideToMove(), kWhite);

  std::array<signed char, kSolverBoardSize> back{};
  ToSolverBoard(pos, back.data());
  EXPECT_EQ(back, b);
}

TEST(SolverBoard, RefusesWhatItCannotSearch) {
  std::array<signed char, kSolverBoardSize> b{};
  b[5] = -8;
  b[40] = 13;  // no piece has code 13
  EXPECT_FALSE(FromSolverBoard(b.data(), 0).position);
  b[40] = 0;
  EXPECT_FALSE(FromSolverBoard(b.data(), 1).position);  // side 1 has no king to mate
  EXPECT_FALSE(FromSolverBoard(b.data(), 2).position);
  b[83 + 6] = 4;  // four rooks do not fit a hand
  EXPECT_FALSE(FromSolverBoard(b.data(), 0).position);
}

TEST(SolverBoard, AnswersNameSquaresAndHandKinds) {
  // j counts files within a rank: 1一 is 1, 9一 is 9, 1二 is 10.
  const SolverAnswer drop = ToSolverAnswer(Move::Drop(kGold, MakeSquare(5, 2)));
  EXPECT_EQ(drop.from, 105);
  EXPECT_EQ(drop.to, 14);
  EXPECT_EQ(drop.promote, 0);
  const SolverAnswer rookDrop = ToSolverAnswer(Move::Drop(kRook, MakeSquare(9, 9)));
  EXPECT_EQ(rookDrop.from, 107);
  EXPECT_EQ(rookDrop.to, 81);
  const SolverAnswer move = ToSolverAnswer(Move::Board(MakeSquare(2, 4), MakeSquare(1, 2), true));
  EXPECT_EQ(move.from, 29);
  EXPECT_EQ(move.to, 10);
  EXPECT_EQ(move.promote, 1);
}

}  // namespace
}  // namespace sorvi::tume
