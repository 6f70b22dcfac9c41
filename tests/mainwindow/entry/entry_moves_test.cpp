/*
 * Checks the helpers used while moves are entered on the board. It covers the move limit per
 * database kind, which pieces may be picked up, and how a drag becomes a move code. It also covers
 * what storing a move in the middle of a game does to the rest, and which result code an ending
 * gives. Move codes are five characters: four digits and either a space or '+' for promotion. A
 * MoveRulesUi double answers the questions EnteredMoveCode would otherwise ask the user.
 */
#include "mainwindow/entry/entry_moves.h"

#include <gtest/gtest.h>

#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::GameCodes;
using testing::MakeGame;

// Refuses every move that breaks the rules; promotes when asked.
class StrictRules : public MoveRulesUi {
 public:
  // Answering no makes every move that breaks the rules come back as nullopt instead of a code.
  bool ConfirmIllegalMove(const std::string&) override { return false; }
  // Counts the calls, so a test can tell whether a move raised the promotion question at all.
  char ChoosePromotion(PieceKind) override {
    ++promotionsAsked;
    return '+';
  }
  int promotionsAsked = 0;
};

TEST(EntryMoves, RecordLimitsPerDatabaseKind) {
  // A plain database allows 256 moves with result '0' but 255 with result '2'; a plus database
  // allows 512.
  EXPECT_EQ(MaxEntryMoves(DatabaseKind::kPlus, '0'), 512);
  EXPECT_EQ(MaxEntryMoves(DatabaseKind::kPlain, '0'), 256);
  EXPECT_EQ(MaxEntryMoves(DatabaseKind::kPlain, '2'), 255);
  TKifData game = MakeGame(0, GameCodes(0, 256));
  // With 256 moves played the plain record is full, so the 257th is refused; one move back it is
  // not.
  game.GoToMove(256);
  EXPECT_TRUE(EntryRecordFull(game, DatabaseKind::kPlain));  // the 257th move is refused
  EXPECT_FALSE(EntryRecordFull(game, DatabaseKind::kPlus));
  game.GoToMove(255);
  EXPECT_FALSE(EntryRecordFull(game, DatabaseKind::kPlain));
}

TEST(EntryMoves, PickingUpAndPuttingDown) {
  TKifData game = MakeGame(0, {});
  StrictRules rules;
  // EntryAt gives an index into the position's piece table, which EnteredMoveCode takes as the
  // piece being carried.
  const int pawn77 = game.pos.EntryAt(7, 7);
  const int gotePawn = game.pos.EntryAt(3, 3);
  EXPECT_TRUE(MayPickUpForMove(game, pawn77));
  EXPECT_FALSE(MayPickUpForMove(game, gotePawn));  // side 1 is to move
  EXPECT_EQ(EnteredMoveCode(game, pawn77, 7, 6, rules), "7776 ");
  EXPECT_EQ(EnteredMoveCode(game, pawn77, 7, 5, rules), std::nullopt);  // two squares
  EXPECT_EQ(EnteredMoveCode(game, game.pos.EntryAt(6, 9), 5, 9, rules), std::nullopt);  // own king
  // Putting a piece back on its own square is no move.
  EXPECT_EQ(EnteredMoveCode(game, pawn77, 7, 7, rules), std::nullopt);

  // After 7776 3334 8822+: the bishop in side 1's hand drops on empty squares only.
  TKifData later = MakeGame(0, {"7776 ", "3334 ", "8822+", "3122 "});
  const BoardHit hand{BoardHit::Target::kHand, 0, 0, 1, hand::kBishop};
  // PieceUnder returns 0 when nothing is under the hit, hence the ASSERT before the piece is used.
  const int bishop = PieceUnder(later.pos, hand);
  ASSERT_NE(bishop, 0);
  EXPECT_EQ(EnteredMoveCode(later, bishop, 5, 5, rules), "0655 ");
  EXPECT_EQ(EnteredMoveCode(later, bishop, 2, 2, rules), std::nullopt);  // occupied
  // Neither a plain move nor a drop asks about promotion.
  EXPECT_EQ(rules.promotionsAsked, 0);
  // A pawn entering the far zone asks whether to promote.
  TKifData advanced = MakeGame(0, {"2726 ", "8384 ", "2625 ", "8485 ", "2524 ", "8586 "});
  EXPECT_EQ(EnteredMoveCode(advanced, advanced.pos.EntryAt(2, 4), 2, 3, rules), "2423+");
  EXPECT_EQ(rules.promotionsAsked, 1);
}

TEST(EntryMoves, AMoveInTheMiddleKeepsOrCutsTheRest) {
  TKifData game = MakeGame(0, GameCodes(0, 50));
  game.GoToMove(10);
  // Move 11 of the stored game, entered again at move 10.
  const std::string next(game.Move(11)->Code());
  // Entering the move that already follows keeps all 50 moves.
  ASSERT_TRUE(StoreEnteredMove(game, next));
  EXPECT_EQ(game.moveCount, 50);
  ASSERT_EQ(next, "5958 ");
  // A different move cuts the record after it, leaving 11 moves with the new one last.
  ASSERT_TRUE(StoreEnteredMove(game, "5948 "));
  EXPECT_EQ(game.moveCount, 11);
  EXPECT_EQ(game.Move(11)->Code(), "5948 ");
  EXPECT_EQ(game.currentMove, 10);  // stored, not played
  // A code that cannot be read is refused and the record is left as it was.
  EXPECT_FALSE(StoreEnteredMove(game, "xx"));
  EXPECT_EQ(game.moveCount, 11);
}

TEST(EntryMoves, EndingResults) {
  struct Case {
    EndingItem item;
    int moves;
    bool handicap;
    char result;
  } cases[] = {
      {EndingItem::kResignation, 81, false, '1'}, {EndingItem::kResignation, 81, true, '2'},
      {EndingItem::kResignation, 80, false, '2'}, {EndingItem::kIllegalMoveLoss, 81, false, '2'},
      {EndingItem::kIllegalMoveLoss, 80, true, '2'}, {EndingItem::kSuspension, 3, false, '0'},
      {EndingItem::kRepetition, 3, false, '3'},   {EndingItem::kImpasseBelow, 3, true, '8'},
  };
  for (const Case& c : cases) {
    // The message names the ending and the move count, so a failing row can be found in the table.
    EXPECT_EQ(EndingResult(c.item, c.moves, c.handicap), c.result)
        << static_cast<int>(c.item) << " after " << c.moves;
  }
}

}  // namespace
}  // namespace sorvi
