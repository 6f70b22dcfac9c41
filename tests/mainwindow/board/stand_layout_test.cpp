// Stand origins, the overlap steps and the hit test of both stands.
#include "mainwindow/board/stand_layout.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// Both metrics describe a 164-pixel-wide stand with 42 by 47 piece cells, once without and once
// with a king slot; the field order matches the view-scale test, which builds StandMetrics from a
// stand width, Cw(), Ch() and a king flag.
constexpr StandMetrics kStandard{164, 42, 47, false};
constexpr StandMetrics kStandardWithKing{164, 42, 47, true};

// Each expected step is the horizontal distance between neighbouring pieces of one kind; 42 means
// the pieces sit a full cell apart without overlapping. For example, seven pawns give (44 * 7 + 14
// - 164) / 7 = 158 / 7 = 22 in integer division, so the step is 42 - 22 = 20.
TEST(StandStep, ByCount) {
  struct Case {
    HandKind kind;
    int count;
    StandMetrics metrics;
    int step;
  };
  const Case cases[] = {
      {hand::kPawn, 7, kStandard, 20},  // 42 - ((44 * 7 + 14 - 164) / 7) = 42 - 22
      {hand::kPawn, 1, kStandard, 42},
      {hand::kGold, 2, kStandard, 42},
      {hand::kRook, 2, kStandardWithKing, 14},  // cw / 3 in the split king row
      {hand::kGold, 2, kStandardWithKing, 42},
      {hand::kPawn, 3, kStandard, 42},
      {hand::kSilver, 3, kStandard, 22},
      {hand::kPawn, 4, kStandard, 42},
      {hand::kLance, 4, kStandard, 15},
      {hand::kPawn, 18, kStandard, 42 - ((44 * 18 + 14 - 164) / 18)},
  };
  for (const Case& c : cases) {
    // The kind and the count are streamed into the failure message so a failing row of the table
    // can be identified.
    EXPECT_EQ(StandStep(c.kind, c.count, c.metrics), c.step) << int{c.kind} << " x" << c.count;
  }
}

// On the bottom stand the grid has two columns at x 2 and 84 (2 + 82), with rows 47 apart from
// rook and bishop at y 0 down to pawns at y 141. The top stand is turned: rows run in reverse and
// columns mirror, so the first column sits at 2 * 82 - 46 + 7 = 125.
TEST(HandOrigin, BottomGridAndTurnedTopGrid) {
  struct Case {
    HandKind kind;
    Pixel bottom;
    Pixel top;
  };
  // cw / 9 = 4, stand width / 2 = 82, cw * 10 / 9 = 46.
  const Case cases[] = {
      {hand::kRook, {2, 0}, {2 * 82 - 46 + 7, 3 * 47}},
      {hand::kBishop, {84, 0}, {82 - 46 + 7, 3 * 47}},
      {hand::kGold, {2, 47}, {2 * 82 - 46 + 7, 2 * 47}},
      {hand::kSilver, {84, 47}, {82 - 46 + 7, 2 * 47}},
      {hand::kKnight, {2, 94}, {2 * 82 - 46 + 7, 47}},
      {hand::kLance, {84, 94}, {82 - 46 + 7, 47}},
      {hand::kPawn, {2, 141}, {2 * 82 - 46 + 7, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HandOrigin(StandPlace::kBottom, c.kind, kStandard), c.bottom) << int{c.kind};
    EXPECT_EQ(HandOrigin(StandPlace::kTop, c.kind, kStandard), c.top) << int{c.kind};
  }
  // With a king the first row holds three slots.
  EXPECT_EQ(HandOrigin(StandPlace::kBottom, hand::kRook, kStandardWithKing), (Pixel{2, 0}));
  // With a king, the first row holds rook, bishop and king 54 pixels apart at x 2, 56 and 110.
  EXPECT_EQ(HandOrigin(StandPlace::kBottom, hand::kBishop, kStandardWithKing), (Pixel{56, 0}));
  EXPECT_EQ(HandOrigin(StandPlace::kBottom, hand::kKing, kStandardWithKing), (Pixel{110, 0}));
  // On the turned stand the king's x is mirrored from 54, giving 54 - 46 + 7 = 15, and the rook's
  // from 162, giving 123. Both sit in the last row at y 141.
  EXPECT_EQ(HandOrigin(StandPlace::kTop, hand::kKing, kStandardWithKing),
            (Pixel{54 - 46 + 7, 141}));
  EXPECT_EQ(HandOrigin(StandPlace::kTop, hand::kRook, kStandardWithKing),
            (Pixel{162 - 46 + 7, 141}));
}

// This is a round trip: a point 6 pixels inside each kind's origin must report that kind, on both
// stands and for both metrics.
TEST(HandKindAt, FindsTheKindAtItsOrigin) {
  for (const StandPlace place : {StandPlace::kBottom, StandPlace::kTop}) {
    for (const StandMetrics& m : {kStandard, kStandardWithKing}) {
      // The loop relies on every hand kind lying between kPawn and kKing in increasing order. The
      // king is skipped for metrics that hold no king slot.
      for (HandKind k = hand::kPawn; k <= hand::kKing; ++k) {
        if (k == hand::kKing && !m.holdsKing) continue;
        const Pixel o = HandOrigin(place, k, m);
        const auto hit = HandKindAt(place, {o.x + 6, o.y + 6}, m, 190);
        ASSERT_TRUE(hit.has_value()) << int{k};
        EXPECT_EQ(*hit, k) << "place " << int(place) << " king " << m.holdsKing;
      }
    }
  }
  // Right of the pawns on the bottom stand is empty.
  EXPECT_FALSE(HandKindAt(StandPlace::kBottom, {120, 160}, kStandard, 190));
  // A point left of the stand's edge (x = -1) must find no kind.
  EXPECT_FALSE(HandKindAt(StandPlace::kBottom, {-1, 10}, kStandard, 190));
}

// Pieces of one kind are placed with the highest entry number first, then one step further along
// the row each. The entries are passed in mixed order, so the sorting is done by LayOutStand.
TEST(LayOutStand, HighestNumberAtTheOriginThenAlongTheRow) {
  Position pos;
  pos.SetUpStandard('0');
  // Give side 1 the three pawns 12, 15 and 17 and one gold (2).
  for (int e : {12, 15, 17, 2}) {
    // A piece in hand carries its hand kind in rank, so both location and rank are set when moving
    // it there.
    pos.pieces[e].location = location::kSide1Hand;
    pos.pieces[e].rank = HandKindOf(pos.pieces[e].kind);
  }
  // The expected places match kStandard's grid (columns 42 apart, rows 47 apart), so this geometry
  // yields the same stand cells.
  const BoardGeometry g(40, 45);
  const auto bottom = LayOutStand(StandPlace::kBottom, {12, 2, 15, 17}, pos, 164, g);
  ASSERT_EQ(bottom.size(), 4u);
  EXPECT_EQ(bottom[0].entry, 17);
  EXPECT_EQ(bottom[0].at, (Pixel{2, 141}));
  EXPECT_EQ(bottom[1].entry, 15);
  // Three pawns fit without overlap, so they step a full 42: x 2, 44, 86 in the pawn row at y 141.
  EXPECT_EQ(bottom[1].at, (Pixel{44, 141}));
  EXPECT_EQ(bottom[2].entry, 12);
  EXPECT_EQ(bottom[2].at, (Pixel{86, 141}));
  EXPECT_EQ(bottom[3].entry, 2);
  // The gold goes to its own row at y 47.
  EXPECT_EQ(bottom[3].at, (Pixel{2, 47}));

  const auto top = LayOutStand(StandPlace::kTop, {12, 15, 17}, pos, 164, g);
  // On the top stand the pawn row is the first row, and the highest entry starts at the mirrored x
  // of 125.
  EXPECT_EQ(top[0].at, (Pixel{125, 0}));
  EXPECT_EQ(top[1].at, (Pixel{125 - 42, 0}));  // to the left on the top stand
}

}  // namespace
}  // namespace sorvi
