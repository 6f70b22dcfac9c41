#include "tume01/sfen.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvi::tume {
namespace {

TEST(Sfen, ReadsBoardSideAndHands) {
  const auto r = ParseSfen("sfen 4k4/9/+P3P4/9/9/9/9/9/8K w 2GS3p 12");
  ASSERT_TRUE(r.position) << r.error;
  const Position& pos = *r.position;
  EXPECT_EQ(pos.At(MakeSquare(5, 1)), MakePiece(kWhite, kKing));
  EXPECT_EQ(pos.At(MakeSquare(9, 3)), MakePiece(kBlack, kProPawn));
  EXPECT_EQ(pos.At(MakeSquare(5, 3)), MakePiece(kBlack, kPawn));
  EXPECT_EQ(pos.KingSquare(kBlack), MakeSquare(1, 9));
  EXPECT_EQ(pos.SideToMove(), kWhite);
  EXPECT_EQ(pos.HandOf(kBlack).Count(kGold), 2);
  EXPECT_EQ(pos.HandOf(kBlack).Count(kSilver), 1);
  EXPECT_EQ(pos.HandOf(kWhite).Count(kPawn), 3);
  EXPECT_EQ(ToSfen(pos), "4k4/9/+P3P4/9/9/9/9/9/8K w 2GS3p 1");
}

TEST(Sfen, RoundTripsThroughText) {
  for (const char* text :
       {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
        "4k4/9/PPPPPPPPP/9/9/9/9/9/9 b B4L2rb4g4s4n9p 1", "8l/6+P2/9/9/9/9/9/9/+r+b6K w 17p 1"}) {
    const auto r = ParseSfen(text);
    ASSERT_TRUE(r.position) << text << ": " << r.error;
    EXPECT_EQ(ToSfen(*r.position), text);
  }
}

TEST(Sfen, RefusesBrokenTextWithAReason) {
  const struct {
    const char* text;
    const char* reason;
  } kCases[] = {
      {"", "expected"},
      {"4k4/9/9/9/9/9/9/9 b - 1", "9 ranks"},
      {"4k5/9/9/9/9/9/9/9/9 b - 1", "more than 9 squares"},
      {"4k3/9/9/9/9/9/9/9/9 b - 1", "9 squares"},
      {"4x4/9/9/9/9/9/9/9/9 b - 1", "unknown piece letter"},
      {"4+g4/9/9/9/9/9/9/9/9 b - 1", "cannot be promoted"},
      {"4k4/9/9/9/9/9/9/9/9 x - 1", "side to move"},
      {"4k4/9/9/9/9/9/9/9/9 b 3 1", "ends with a number"},
      {"4k4/9/9/9/9/9/9/9/9 b K 1", "unknown hand piece"},
      {"4k4/9/9/9/9/9/9/9/9 b 3R 1", "more rooks"},
      {"4k3k/9/9/9/9/9/9/9/9 b - 1", "more than one king"},
      {"4k3P/9/9/9/9/9/9/9/9 b - 1", "never leave"},
      {"4k4/9/P8/P8/9/9/9/9/9 b - 1", "two unpromoted pawns"},
  };
  for (const auto& c : kCases) {
    const auto r = ParseSfen(c.text);
    EXPECT_FALSE(r.position) << c.text;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " -> " << r.error;
  }
}

TEST(Sfen, UsiMoves) {
  auto r = ParseSfen("4k4/9/9/9/9/9/9/9/4K4 b Pr 1");
  ASSERT_TRUE(r.position);
  EXPECT_EQ(ParseUsi(*r.position, "P*5b").value_or(Move()), Move::Drop(kPawn, MakeSquare(5, 2)));
  EXPECT_EQ(ToUsi(Move::Board(MakeSquare(2, 2), MakeSquare(3, 3), true)), "2b3c+");
  EXPECT_FALSE(ParseUsi(*r.position, "P*5a"));  // a pawn on its last rank
  EXPECT_FALSE(ParseUsi(*r.position, "R*5e"));  // black holds no rook
}

}  // namespace
}  // namespace sorvi::tume
