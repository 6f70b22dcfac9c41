#include "model/pieces.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

TEST(Pieces, KindConversions) {
  struct Case {
    PieceKind kind, captured, handKind;
  };
  const Case cases[] = {
      {13, 26, 7},   // 竜 of side 1 becomes side 2's 飛
      {16, 1, 1},    // side 2's と becomes side 1's 歩
      {14, 28, 8},   // kings change side
      {27, 12, 7},   // side 2's 竜 becomes side 1's 飛
      {9, 23, 5},    // gold
      {25, 10, 6},   // side 2's 馬 becomes side 1's 角
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CapturedKind(c.kind), c.captured) << int(c.kind);
    EXPECT_EQ(HandKindOf(c.kind), c.handKind) << int(c.kind);
  }
  EXPECT_EQ(HandKindOf(0), 0);
  EXPECT_EQ(HandKindOf(29), 0);
  EXPECT_EQ(KindOfHand(7), 12);
  EXPECT_EQ(KindOfHand(9), 0);
  EXPECT_EQ(Promote(9), 9);
  EXPECT_EQ(Promote(24), 25);
  EXPECT_EQ(Demote(25), 24);
  EXPECT_EQ(Demote(14), 14);
}

TEST(Pieces, EditCycleReturnsToStart) {
  auto cycle = [](PieceKind k, int times) {
    for (int i = 0; i < times; ++i) k = CycleEditKind(k);
    return k;
  };
  EXPECT_EQ(CycleEditKind(1), 2);
  EXPECT_EQ(CycleEditKind(2), 15);
  EXPECT_EQ(cycle(1, 4), 1);
  EXPECT_EQ(CycleEditKind(9), 23);
  EXPECT_EQ(cycle(9, 2), 9);
  EXPECT_EQ(cycle(14, 2), 14);
}

TEST(Pieces, HandicapTable) {
  const char codes[] = "0123456789XYZAB";
  for (int i = 0; i < kHandicapCount; ++i) {
    EXPECT_EQ(HandicapCodeOf(i), codes[i]);
    EXPECT_EQ(HandicapIndexOfCode(codes[i]), i);
  }
  EXPECT_EQ(HandicapCodeOf(15), '0');
  EXPECT_EQ(HandicapCodeOf(-1), '0');
  EXPECT_EQ(HandicapName(15), "？？");
  EXPECT_EQ(HandicapName(0), "平手");
  EXPECT_EQ(HandicapName(13), "九枚(左金)落ち");
  EXPECT_EQ(HandicapName(12), "歩三兵");
}

}  // namespace
}  // namespace sorvi
