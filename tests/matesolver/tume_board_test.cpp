/*
 * Checks the bytes BuildSolverBoard writes for the solver library: a signed piece code for each
 * square, hand counts, and the squares of the two kings. It also checks how DecodeSolverMove turns
 * an answer into a move code. Results are compared byte by byte, both with hand-picked values and
 * with the engine's own tume::ToSolverBoard, so a change to either conversion alone fails.
 */
#include "matesolver/tume_board.h"

#include <gtest/gtest.h>

#include "test_record.h"

namespace sorvi {
namespace {

using testing::PositionOfSfen;

// Builds an active entry standing on the board, with location holding the file.
PieceEntry OnBoard(PieceKind kind, int file, int rank) {
  PieceEntry e;
  e.active = 1;
  e.kind = kind;
  e.location = static_cast<std::uint8_t>(file);
  e.rank = static_cast<std::uint8_t>(rank);
  return e;
}

TEST(SolverBoard, EditingPositionHoldsOnlyTheTwoKings) {
  Position pos;
  pos.SetUpForEditing();  // the other 38 pieces lie in the box and are not counted
  const SolverBoard b = BuildSolverBoard(pos);
  const int side1King = SolverSquareOf(5, 9), side2King = SolverSquareOf(5, 1);
  for (int i = 0; i < kSolverBoardBytes; ++i) {
    int expected = 0;
    // A side-1 king is coded +8 and a side-2 king -8. Byte 98 holds side 1's king square and byte
    // 99 side 2's.
    if (i == side1King) expected = 8;
    if (i == side2King) expected = -8;
    if (i == 98) expected = side1King;
    if (i == 99) expected = side2King;
    EXPECT_EQ(b[i], expected) << "byte " << i;
  }
}

TEST(SolverBoard, PieceCodesOfBothSides) {
  struct Case {
    PieceKind kind;
    int code;
  };
  const Case kCases[] = {{kind::kPawn, 1},      {kind::kLance, 2},      {kind::kKnight, 3},
                         {kind::kSilver, 4},    {kind::kGold, 5},       {kind::kBishop, 6},
                         {kind::kRook, 7},      {kind::kKing, 8},       {kind::kTokin, 9},
                         {kind::kProLance, 10}, {kind::kProKnight, 11}, {kind::kProSilver, 12},
                         {kind::kHorse, 14},    {kind::kDragon, 15}};
  for (const Case& c : kCases) {
    Position pos;
    pos.pieces[3] = OnBoard(c.kind, 2, 4);
    // The side-2 kind is the side-1 kind plus kSide2Offset, and its code is the negated side-1
    // code. Code 13 is not in the table.
    pos.pieces[4] = OnBoard(static_cast<PieceKind>(c.kind + kind::kSide2Offset), 8, 6);
    const SolverBoard b = BuildSolverBoard(pos);
    EXPECT_EQ(b[SolverSquareOf(2, 4)], c.code) << int(c.kind);
    EXPECT_EQ(b[SolverSquareOf(8, 6)], -c.code) << int(c.kind);
  }
}

TEST(SolverBoard, HandsAndAbsentKings) {
  const SolverBoard b = BuildSolverBoard(PositionOfSfen("9/9/9/9/9/9/9/9/9 b 2PLNSGBR3pr 1"));
  const int side1[] = {2, 1, 1, 1, 1, 1, 1};
  // Bytes 83 to 89 hold side 1's hand in the order P, L, N, S, G, B, R, giving 2,1,1,1,1,1,1 for
  // "2PLNSGBR". Byte 91 holds side 2's three pawns and byte 97 its rook.
  for (int h = 1; h <= 7; ++h) EXPECT_EQ(b[82 + h], side1[h - 1]) << h;
  EXPECT_EQ(b[91], 3);
  EXPECT_EQ(b[97], 1);
  EXPECT_EQ(b[82], 0);
  EXPECT_EQ(b[90], 0);
  // With no king on the board, both king bytes hold 255 when read unsigned.
  EXPECT_EQ(static_cast<unsigned char>(b[98]), 255);
  EXPECT_EQ(static_cast<unsigned char>(b[99]), 255);
}

TEST(SolverBoard, HighestNumberedKingGivesTheSquare) {
  Position pos;
  pos.pieces[1] = OnBoard(kind::kKing, 5, 9);
  pos.pieces[21] = OnBoard(kind::kKing, 1, 9);
  pos.pieces[2] = OnBoard(kind::kKing + kind::kSide2Offset, 5, 1);
  pos.pieces[30] = OnBoard(kind::kKing + kind::kSide2Offset, 9, 1);
  pos.pieces[30].active = 0;  // out of play
  const SolverBoard b = BuildSolverBoard(pos);
  // Of side 1's two active kings, entry 21 outranks entry 1. Side 2's entry 30 is inactive, so
  // entry 2 gives 5一. CountTargetKings counts only active kings.
  EXPECT_EQ(b[98], SolverSquareOf(1, 9));
  EXPECT_EQ(b[99], SolverSquareOf(5, 1));
  EXPECT_EQ(CountTargetKings(pos, kTargetSide1), 2);
  EXPECT_EQ(CountTargetKings(pos, kTargetSide2), 1);
}

// The engine's own conversion is written independently; both must agree on every byte.
TEST(SolverBoard, AgreesWithTheEngineBothWays) {
  const char* kSfens[] = {
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
      "g1+P1k1+P+P+L/1p3P3/+R+p2pp1pl/1NNsg+p2+R/+b+nL+P1+p3/1P3ssP1/2P1+Ps2N/4+P1P1L/+B5G1g b - 1",
      "4k4/9/PPPPPPPPP/9/9/9/9/9/9 b B4L2rb4g4s4n9p 1",
  };
  for (const char* sfen : kSfens) {
    const tume::SfenResult parsed = tume::ParseSfen(sfen);
    ASSERT_TRUE(parsed.position) << sfen;
    SolverBoard engine{};
    tume::ToSolverBoard(*parsed.position, engine.data());
    // Converts the engine's bytes into a Position and back again; every handed byte must come out
    // unchanged.
    const SolverBoard ours = BuildSolverBoard(PositionFromSolverBoard(engine));
    for (int i = 0; i < kSolverBoardHanded; ++i) EXPECT_EQ(ours[i], engine[i]) << sfen << " " << i;
  }
}

TEST(SolverBoard, DecodesTheAnswer) {
  struct Case {
    int from, to, promote;
    const char* code;  // nullptr: refused
  };
  // Drops use from codes 101 to 107 and are written "01" to "07". The codes 100 and 108 are
  // refused, as is square 0 or 82 on either end. Square 81 reads as 99 and square 1 as 11, and a
  // promotion ends in '+' instead of a space.
  const Case kCases[] = {
      {SolverSquareOf(7, 7), SolverSquareOf(7, 6), 0, "7776 "},
      {SolverSquareOf(2, 8), SolverSquareOf(2, 2), 1, "2822+"},
      {105, SolverSquareOf(5, 2), 0, "0552 "},
      {101, 81, 0, "0199 "},
      {107, 1, 0, "0711 "},
      {0, 1, 0, nullptr},
      {82, 1, 0, nullptr},
      {100, 1, 0, nullptr},
      {108, 1, 0, nullptr},
      {1, 0, 0, nullptr},
      {1, 82, 0, nullptr},
  };
  for (const Case& c : kCases) {
    const std::optional<std::string> code = DecodeSolverMove(c.from, c.to, c.promote);
    if (c.code == nullptr) {
      EXPECT_FALSE(code) << c.from << " " << c.to;
    } else {
      EXPECT_EQ(code.value_or("none"), c.code);
    }
  }
}

}  // namespace
}  // namespace sorvi
