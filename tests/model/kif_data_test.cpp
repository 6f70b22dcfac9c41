/*
 * Exercises the game record TKifData. Moves come as five-character codes, the source square or 0
 * and a hand kind for a drop, then the destination and '+' or a space for promotion. Each code is
 * resolved into the record, applied to the position and then replayed forward or back. NewGame and
 * Play fix the order used throughout: resolve with the side to move, apply, rebuild the board,
 * then move the cursor. Further tests cover the 512-move limit, handicap turn order, backup areas
 * and history slots that save and reload a whole record.
 */
#include "model/kif_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sorvi {
namespace {

// Resets the header for the given handicap index, empties the move list and sets up the standard
// start; index 12 is the handicap used further down.
std::unique_ptr<TKifData> NewGame(int handicapIndex = 0) {
  auto k = std::make_unique<TKifData>();
  k->ResetHeader(handicapIndex);
  k->ClearMoves();
  k->SetUpStandard();
  return k;
}

// Plays codes as a reader does: resolve, apply, rebuild hands.
void Play(TKifData& k, const std::vector<std::string>& codes) {
  for (const std::string& c : codes) {
    // The side comes from the record's own rule for move moveCount + 1, so a handicap game starts
    // with side 2 without the caller choosing it.
    const Side s = k.SideOfMove(k.moveCount + 1);
    ASSERT_TRUE(k.ResolveMoveCode(c, s, 0)) << c;
    ASSERT_NE(k.ApplyMove(0), 0) << c;
    // Rebuilding after each apply and pointing currentMove at the last move leave the record as a
    // reader would, which the stepping tests start from.
    k.RebuildBoard();
    k.currentMove = k.moveCount;
  }
}

TEST(KifData, SideOfMove) {
  // With handicap '0' odd moves are side 1's; handicap '5' swaps that, and a second argument of 1
  // swaps it as well.
  EXPECT_EQ(SideOfMove(1, 0, '0'), 1);
  EXPECT_EQ(SideOfMove(2, 0, '0'), 2);
  EXPECT_EQ(SideOfMove(1, 0, '5'), 2);
  EXPECT_EQ(SideOfMove(2, 0, '5'), 1);
  EXPECT_EQ(SideOfMove(1, 1, '0'), 2);
}

TEST(KifData, ResolveMoveCodeFillsTheRecord) {
  // Resolving writes slot 1 and counts it while keeping the time and comment number already stored
  // there; piece 14 is the number of the 7七 pawn in the standard set-up, and ApplyMove(0) then
  // returns 1 and moves kind 1 from 7七 to 7六.
  auto k = NewGame();
  k->moves[1].time = 42;
  k->moves[1].commentNumber = 7;
  const auto m = k->ResolveMoveCode("7776 ", 1, 0);
  ASSERT_TRUE(m);
  EXPECT_EQ(k->moveCount, 1);
  EXPECT_EQ(m->piece, 14);  // the 歩 on 7七
  EXPECT_EQ(m->Code(), "7776 ");
  EXPECT_EQ(k->moves[1].time, 42);  // time and comment of the slot are kept
  EXPECT_EQ(k->moves[1].commentNumber, 7);
  EXPECT_EQ(k->ApplyMove(0), 1);
  EXPECT_EQ(k->pos.board[SquareIndex(7, 6)], 1);
  EXPECT_EQ(k->pos.board[SquareIndex(7, 7)], 0);
}

// A refused code must leave moveCount and slot 1 untouched, so a failed resolve never half-writes
// the record; the codes cover wrong length, non-digits, a source of file or rank 0, a piece that
// stays put, and drops or promotions the rules forbid.
TEST(KifData, MalformedOrUnplayableCodesAreRejected) {
  const char* bad[] = {
      "",       "77",     "7a76 ", "0855 ",  // a king is never dropped
      "0955 ",  "7777 ",  "7076 ", "5554 ",  // nothing on 5五
      "0155 ",  // empty hand
      "6978+",  // a gold cannot promote
      "0055 ",  "7770 ",  "7710 ",
  };
  for (const char* code : bad) {
    auto k = NewGame();
    const MoveRecord before = k->moves[1];
    EXPECT_FALSE(k->ResolveMoveCode(code, 1, 0)) << code;
    EXPECT_EQ(k->moveCount, 0) << code;
    EXPECT_EQ(k->moves[1].Code(), before.Code()) << code;
  }
  auto k = NewGame();
  // Side 3 is neither side, and a third argument of 513 or -1 is refused as well.
  EXPECT_FALSE(k->ResolveMoveCode("7776 ", 3, 0));
  EXPECT_FALSE(k->ResolveMoveCode("7776 ", 1, 513));
  EXPECT_FALSE(k->ResolveMoveCode("7776 ", 1, -1));
  EXPECT_EQ(k->ApplyMove(0), 0);  // nothing to apply in an empty record
  // An index past any record also applies nothing.
  EXPECT_EQ(k->ApplyMove(600), 0);
}

TEST(KifData, RecordHoldsAtMost512Moves) {
  auto k = NewGame();
  // King steps 5九 to 5八 and back fill all 512 moves with no rule in the way; move 513 is then
  // refused and the count stays at 512.
  for (int i = 0; i < kMaxMoves; ++i) Play(*k, {i % 2 == 0 ? "5958 " : "5859 "});
  EXPECT_EQ(k->moveCount, 512);
  EXPECT_FALSE(k->ResolveMoveCode("5958 ", 1, 0));
  EXPECT_EQ(k->moveCount, 512);
  // The ending action lives one past the last move.
  ASSERT_NE(k->Move(513), nullptr);
  // Slot 514 lies past the stored moves, so Move gives nullptr.
  EXPECT_EQ(k->Move(514), nullptr);
}

TEST(KifData, DropTakesTheHighestNumberedPiece) {
  auto k = std::make_unique<TKifData>();
  // The position text is a fixed prefix, 81 piece digits and 81 owner digits rank by rank (index 4
  // is 5一, 76 is 5九), then eight hand digits per side; the side-1 group gives two pawns, as
  // senteHand[1] shows.
  std::string text(kPositionTextPrefix, ' ');
  std::string pieces(81, '0'), owners(81, '0');
  pieces[4] = '1', owners[4] = '2';    // 玉 5一
  pieces[76] = '1', owners[76] = '1';  // 玉 5九
  ASSERT_TRUE(k->SetUpFromPositionText(text + pieces + owners + "00000002" + "00000000"));
  ASSERT_EQ(k->pos.senteHand[1], 2);
  const auto m = k->ResolveMoveCode("0155 ", 1, 0);
  ASSERT_TRUE(m);
  // Of the two pawns in hand, the drop takes the higher-numbered one.
  EXPECT_EQ(m->piece, 13);  // pawns 12 and 13 went to the hand
}

TEST(KifData, CapturesPromotionsAndStepping) {
  auto k = NewGame();
  const auto start = k->pos;
  // Kind 21 on 2二 is side 2's silver after the recapture; capturedKind keeps 24 for side 2's
  // bishop and 11 for side 1's horse, and each side ends with one bishop in hand.
  Play(*k, {"7776 ", "3334 ", "8822+", "3122 "});  // 角 takes 角 promoting, 銀 takes 馬
  EXPECT_EQ(k->pos.senteHand[hand::kBishop], 1);
  EXPECT_EQ(k->pos.goteHand[hand::kBishop], 1);
  EXPECT_EQ(k->pos.board[SquareIndex(2, 2)], 21);
  EXPECT_EQ(k->moves[3].capturedKind, 24);
  EXPECT_EQ(k->moves[4].capturedKind, 11);
  const auto end = k->pos;

  k->GoToMove(0);  // going to move 0 never steps back
  EXPECT_EQ(k->currentMove, 4);
  // StepBack returns false once move 0 is reached, and must by then have restored the board and
  // both hands to the start.
  while (k->StepBack()) {
  }
  EXPECT_EQ(k->currentMove, 0);
  EXPECT_EQ(k->pos.board, start.board);
  EXPECT_EQ(k->pos.senteHand, start.senteHand);
  // A target past the end stops at the last move.
  k->GoToMove(600);
  EXPECT_EQ(k->currentMove, 4);
  EXPECT_EQ(k->pos.board, end.board);
  EXPECT_EQ(k->pos.goteHand, end.goteHand);
  // Move 2 comes before the bishop capture, so 8八 holds side 1's bishop (kind 10) again and the
  // hand is empty.
  k->GoToMove(2);
  EXPECT_EQ(k->pos.board[SquareIndex(8, 8)], 10);
  EXPECT_EQ(k->pos.senteHand[hand::kBishop], 0);
  k->GoToStart();
  EXPECT_EQ(k->currentMove, 0);
  EXPECT_EQ(k->pos.board, start.board);
}

TEST(KifData, HandicapMoveOneBelongsToTheGiver) {
  auto k = NewGame(12);  // 歩三兵: the giver has three pawns in hand and moves first
  Play(*k, {"0155 "});
  // Kind 15 is side 2's pawn and its hand falls from 3 to 2; stepping back must return the pawn to
  // side 2's hand, not side 1's.
  EXPECT_EQ(k->pos.board[SquareIndex(5, 5)], 15);
  EXPECT_EQ(k->pos.goteHand[1], 2);
  ASSERT_TRUE(k->StepBack());
  EXPECT_EQ(k->pos.goteHand[1], 3);
  EXPECT_EQ(k->pos.senteHand[1], 0);
  EXPECT_EQ(k->pos.board[SquareIndex(5, 5)], 0);
}

TEST(KifData, BackupRestoresExactly) {
  // SaveBackup(2) keeps the counters, result, position and per-move data of area 2, so after more
  // play and ClearMoves, RestoreBackup(2) brings all of them back, the time on move 2 included.
  auto k = NewGame();
  Play(*k, {"7776 ", "3334 "});
  k->result = '1';
  k->moves[2].time = 99;
  const auto counters = std::make_tuple(k->moveCount, k->currentMove, k->result);
  const auto board = k->pos.board;
  k->SaveBackup(2);
  Play(*k, {"8822+", "3122 "});
  k->result = '0';
  k->ClearMoves();
  k->RestoreBackup(2);
  EXPECT_EQ(std::make_tuple(k->moveCount, k->currentMove, k->result), counters);
  EXPECT_EQ(k->pos.board, board);
  EXPECT_EQ(k->moves[2].time, 99);
  EXPECT_EQ(k->moves[2].Code(), "3334 ");

  k->SaveBackup(1);  // not an area: ignored
  k->RestoreBackup(6);
  EXPECT_EQ(k->pos.board, board);
  // Area 1 was never valid, so it holds no backup.
  EXPECT_EQ(k->Backup(1), nullptr);
}

TEST(KifData, HistorySlots) {
  auto k = NewGame();
  // FindFreeSlot gives the first unused slot, or its argument when every slot is used; SaveToSlot
  // leaves the used flag alone, so the test sets it by hand.
  EXPECT_EQ(k->FindFreeSlot(0), 0);
  Play(*k, {"7776 "});
  GameListEntry entry;
  entry.recordNumber = 17;
  ASSERT_TRUE(k->SaveToSlot(0, 17, "key line", entry));
  k->slots[0].used = 1;
  EXPECT_EQ(k->FindFreeSlot(0), 1);
  for (auto& s : k->slots) s.used = 1;
  EXPECT_EQ(k->FindFreeSlot(3), 3);

  Play(*k, {"3334 "});
  std::int32_t record = 0;
  std::string key;
  GameListEntry got;
  // Loading slot 0 undoes the later 3334 move: the count falls back to 1 and 3三 holds side 2's
  // pawn (15) again.
  ASSERT_TRUE(k->LoadFromSlot(0, &record, &key, &got));
  EXPECT_EQ(record, 17);
  EXPECT_EQ(key, "key line");
  EXPECT_EQ(got.recordNumber, 17);
  EXPECT_EQ(k->moveCount, 1);
  EXPECT_EQ(k->pos.board[SquareIndex(3, 3)], 15);
  // Slot 5 was never saved to, and -1 is outside the slots; both calls fail.
  EXPECT_FALSE(k->LoadFromSlot(5));
  EXPECT_FALSE(k->SaveToSlot(-1, 0, "", entry));

  // Stepping keeps the current slot's current move in step.
  k->currentSlot = 0;
  k->GoToStart();
  EXPECT_EQ(k->slots[0].counters.currentMove, 0);
  k->StepForward();
  EXPECT_EQ(k->slots[0].counters.currentMove, 1);
}

}  // namespace
}  // namespace sorvi
