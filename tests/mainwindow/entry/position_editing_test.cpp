/*
 * Checks the board edits used while a position is set up. Pieces moved to a hand or the piece box
 * lose their promotion and owner. A piece standing on the target square gives way to the carrier's
 * hand, and a piece can be turned over. The tests also cover swapping the two sides and moving all
 * pieces between the box and a hand. Each test works on a Position copied from a freshly set up
 * game.
 */
#include "mainwindow/entry/position_editing.h"

#include <gtest/gtest.h>

#include "model/kif_data.h"

namespace sorvi {
namespace {

// The three kinds of target a piece can be put down on; a default BoardHit matches none of them.
BoardHit SquareHit(int file, int rank) { return {BoardHit::Target::kSquare, file, rank, 0, 0}; }
BoardHit HandHit(Side side) { return {BoardHit::Target::kHand, 0, 0, side, 0}; }
BoardHit BoxHit() { return {BoardHit::Target::kPieceBox, 0, 0, 0, 0}; }

// Resets the header for handicap 0, sets up the standard opening and returns a copy of its
// position.
Position Standard() {
  TKifData game;
  game.ResetHeader(0);
  game.SetUpStandard();
  return game.pos;
}

TEST(PositionEditing, PiecesPutInAHandOrTheBoxLoseTheirPromotionAndOwner) {
  Position p = Standard();
  const int goteRook = p.EntryAt(8, 2);
  ASSERT_EQ(p.pieces[goteRook].kind, kind::kRook + kind::kSide2Offset);
  ASSERT_TRUE(PutDownInEditing(p, goteRook, p.pieces[goteRook], HandHit(1)));
  // In side 1's hand the rook loses kSide2Offset and is counted once in senteHand.
  EXPECT_EQ(p.pieces[goteRook].kind, kind::kRook);
  EXPECT_EQ(p.pieces[goteRook].location, location::kSide1Hand);
  EXPECT_EQ(p.senteHand[hand::kRook], 1);
  EXPECT_EQ(p.At(8, 2), kind::kEmpty);

  const int bishop = p.EntryAt(8, 8);
  TurnPieceOver(p, bishop);  // 馬
  // Turned over once, the bishop is promoted; put in side 2's hand it comes back unpromoted and
  // owned by side 2.
  ASSERT_TRUE(PutDownInEditing(p, bishop, p.pieces[bishop], HandHit(2)));
  EXPECT_EQ(p.pieces[bishop].kind, kind::kBishop + kind::kSide2Offset);
  ASSERT_TRUE(PutDownInEditing(p, bishop, p.pieces[bishop], BoxHit()));
  EXPECT_EQ(p.pieces[bishop].kind, kind::kBishop);
  EXPECT_EQ(p.pieces[bishop].location, location::kPieceBox);
  // A hit on no known target is refused.
  EXPECT_FALSE(PutDownInEditing(p, bishop, p.pieces[bishop], BoardHit{}));
}

TEST(PositionEditing, APieceOnTheTargetMakesWay) {
  // Carried from the board: the displaced piece goes to the carrier's hand.
  Position p = Standard();
  const int pawn77 = p.EntryAt(7, 7);
  const int gotePawn73 = p.EntryAt(7, 3);
  ASSERT_TRUE(PutDownInEditing(p, pawn77, p.pieces[pawn77], SquareHit(7, 3)));
  EXPECT_EQ(p.EntryAt(7, 3), pawn77);
  // The displaced side-2 pawn goes to side 1's hand unowned and unpromoted.
  EXPECT_EQ(p.pieces[gotePawn73].location, location::kSide1Hand);
  EXPECT_EQ(p.pieces[gotePawn73].kind, kind::kPawn);
  EXPECT_EQ(p.At(7, 7), kind::kEmpty);

  // Carried from side 1's hand: the displaced piece goes to that hand too.
  const PieceEntry fromHand = p.pieces[gotePawn73];
  const int goteSilver = p.EntryAt(7, 1);
  ASSERT_TRUE(PutDownInEditing(p, gotePawn73, fromHand, SquareHit(7, 1)));
  EXPECT_EQ(p.pieces[goteSilver].location, location::kSide1Hand);
  EXPECT_EQ(p.pieces[goteSilver].kind, kind::kSilver);
  EXPECT_EQ(p.At(7, 1), kind::kPawn);  // placed as it was: side 1's pawn
  // Its own square changes nothing.
  EXPECT_FALSE(PutDownInEditing(p, gotePawn73, p.pieces[gotePawn73], SquareHit(7, 1)));
}

TEST(PositionEditing, RightClicksSwapsAndStandCommands) {
  Position p = Standard();
  const int pawn = p.EntryAt(5, 7);
  TurnPieceOver(p, pawn);
  EXPECT_EQ(p.At(5, 7), kind::kTokin);
  // A second turn does not return to the plain pawn but gives side 2's pawn, as the check below
  // shows.
  TurnPieceOver(p, pawn);
  EXPECT_EQ(p.At(5, 7), kind::kPawn + kind::kSide2Offset);  // twice: side 2's pawn

  Position q = Standard();
  // Side 1 holds a rook in hand before the swap.
  PutDownInEditing(q, q.EntryAt(2, 8), q.pieces[q.EntryAt(2, 8)], HandHit(1));
  const std::string before = q.PositionTextBody();
  // The swap mirrors the board, so the king on 59 ends up on 51 for side 2, the empty 28 shows at
  // 82, and the hands change owner; swapping again restores the position text.
  SwapSides(q);
  EXPECT_EQ(q.goteHand[hand::kRook], 1);
  EXPECT_EQ(q.At(8, 2), kind::kEmpty);
  EXPECT_EQ(q.At(5, 1), kind::kKing + kind::kSide2Offset);
  SwapSides(q);
  EXPECT_EQ(q.PositionTextBody(), before);

  TKifData editing;
  editing.ResetHeader(0);
  editing.SetUpForEditing();
  MoveBoxToHand(editing.pos, 2);
  // Side 2 receives every pawn in the box, 18, while kings stay in the box.
  EXPECT_EQ(editing.pos.goteHand[hand::kPawn], 18);
  EXPECT_EQ(editing.pos.goteHand[hand::kKing], 0);  // kings stay in the box
  MoveHandToBox(editing.pos, 2);
  EXPECT_EQ(editing.pos.goteHand[hand::kPawn], 0);
  MoveBoxToHand(editing.pos, 1);
  // After the pawns go back, side 1 takes both rooks from the box.
  EXPECT_EQ(editing.pos.senteHand[hand::kRook], 2);
}

}  // namespace
}  // namespace sorvi
