/*
 * Exercises the move-slot layer: the byte layout of slot records and plus block records,
 * CountMoves, the numbering of pieces in hand for drops, and ApplySlot, which plays one stored
 * slot onto a bare board and two hands. A MoveSlot is a destination then an origin. Squares come
 * from StoredSquare, and the tests' numbers fit (rank − 1) × 9 + file, as 7七 → 61 shows. Adding
 * 100 to the destination marks a promotion, and an origin of 100 + n drops the n-th piece that
 * DropOrdinal numbers. ApplySlot takes the 1-based slot number, whose parity picks the side, and
 * returns false when the slot cannot be played.
 */
#include "database/move_slots.h"

#include <gtest/gtest.h>

#include "model/position.h"

namespace sorvi {
namespace {

// Copies only the board and the two hands out of a Position, so a case can compare them before and
// after with ==.
struct Bare {
  Board board{};
  Hand sente{};
  Hand gote{};
};

// The handicap character goes straight to SetUpStandard: '0' is used for the even start and 'Z'
// for a start where gote holds three pawns.
Bare StartOf(char handicap) {
  Position p;
  p.SetUpStandard(handicap);
  return {p.board, p.senteHand, p.goteHand};
}

TEST(MoveSlots, RecordBytesAreDestinationThenOrigin) {
  MoveSlots slots{};
  slots[0] = {52, 61};     // slot 1: 7七 -> 7六
  slots[255] = {1, 2};     // slot 256
  slots[256] = {181, 80};  // slot 257, promoting
  // A slot record holds 256 two-byte slots, so slot index 255 lands at bytes 510–511 and index 256
  // begins record 1.
  const SlotRecordBytes first = SerializeSlotRecord(slots, 0);
  EXPECT_EQ(first[0], 52);
  EXPECT_EQ(first[1], 61);
  EXPECT_EQ(first[510], 1);
  EXPECT_EQ(first[511], 2);
  const SlotRecordBytes second = SerializeSlotRecord(slots, 1);
  EXPECT_EQ(second[0], 181);
  EXPECT_EQ(second[1], 80);
  MoveSlots back{};
  ParseSlotRecord(first, 0, back);
  ParseSlotRecord(second, 1, back);
  EXPECT_EQ(back, slots);
}

TEST(PlusMoveBlock, EntryBytesAndTheCommentNibble) {
  PlusMoveBlock block{};
  // An entry's eight bytes are destination, origin, a zero byte, a byte whose low nibble is the
  // comment file, the comment number little-endian and the time little-endian.
  block[0] = {-76, 77, 0, 0xA0, 0x1234, 0xEA60};
  block[0].SetCommentFile(0x1F);  // only the low nibble is ours
  block[257] = {55, 3, 0, 0, 0, 9};
  const BlockRecordBytes first = SerializeBlockRecord(block, 0);
  EXPECT_EQ(first[0], static_cast<std::uint8_t>(-76));
  EXPECT_EQ(first[1], 77);
  EXPECT_EQ(first[2], 0);
  // The 0xA0 high nibble survives, and SetCommentFile(0x1F) writes only its low four bits, giving
  // 0xAF.
  EXPECT_EQ(first[3], 0xAF);
  EXPECT_EQ(first[4], 0x34);
  EXPECT_EQ(first[5], 0x12);
  EXPECT_EQ(first[6], 0x60);
  EXPECT_EQ(first[7], 0xEA);
  const BlockRecordBytes second = SerializeBlockRecord(block, 1);
  // Block index 257 is entry 1 of record 1, so it starts at byte 8 and its time's low byte sits at
  // byte 14.
  EXPECT_EQ(second[8], 55);
  EXPECT_EQ(second[14], 9);
  PlusMoveBlock back{};
  ParseBlockRecord(first, 0, back);
  ParseBlockRecord(second, 1, back);
  EXPECT_EQ(back, block);
  EXPECT_EQ(back[0].CommentFile(), 15);
  EXPECT_TRUE(HasMoveComments(back));
  back[0].commentNumber = 0;
  // Comment file 15 is still set, so HasMoveComments looks only at comment numbers.
  EXPECT_FALSE(HasMoveComments(back));
}

TEST(CountMoves, StopsAtTheFirstEmptySlotAndSkipsThePlaceholder) {
  MoveSlots slots{};
  EXPECT_EQ(CountMoves(slots), 0);
  // The {255, 255} placeholder in the first slot is skipped rather than counted or treated as the
  // end.
  slots[0] = {255, 255};
  EXPECT_EQ(CountMoves(slots), 0);
  slots[1] = {1, 2};
  slots[2] = {3, 4};
  slots[4] = {5, 6};  // after the gap: not counted
  // Counting stops at slot index 3, the first zero slot, so slot index 4 is never reached. A full
  // table counts all 512.
  EXPECT_EQ(CountMoves(slots), 2);
  for (MoveSlot& s : slots) s = {1, 1};
  EXPECT_EQ(CountMoves(slots), 512);
}

TEST(DropOrdinal, RooksFirstDownToPawns) {
  Hand hand{};
  hand[hand::kRook] = 1;
  hand[hand::kGold] = 2;
  hand[hand::kSilver] = 1;
  hand[hand::kPawn] = 3;
  // Held kinds are numbered from rook down to pawn, with each copy its own number: rook 1, golds
  // 2–3, silver 4, pawns 5–7. DropOrdinal gives a kind's first number, and 0 for a kind not held.
  EXPECT_EQ(DropOrdinal(hand, hand::kRook), 1);
  EXPECT_EQ(DropOrdinal(hand, hand::kGold), 2);
  EXPECT_EQ(DropOrdinal(hand, hand::kSilver), 4);
  EXPECT_EQ(DropOrdinal(hand, hand::kPawn), 5);
  EXPECT_EQ(DropOrdinal(hand, hand::kBishop), 0);
  EXPECT_EQ(KindAtDropOrdinal(hand, 3), hand::kGold);
  EXPECT_EQ(KindAtDropOrdinal(hand, 7), hand::kPawn);
  EXPECT_EQ(KindAtDropOrdinal(hand, 8), hand::kNone);
  // Numbers 0 and 8 lie outside the seven held pieces.
  EXPECT_EQ(KindAtDropOrdinal(hand, 0), hand::kNone);
}

TEST(ApplySlot, BoardMoveCaptureAndPromotion) {
  Bare b = StartOf('0');
  // 7七 -> 7六 (stored 61 -> 52), then gote 3三 -> 3四, then 8八 takes on 2二 promoting.
  ASSERT_EQ(StoredSquare(7, 7), 61);
  // Slot 1 moves sente. The board is indexed by SquareIndex, which differs from the stored
  // numbering.
  ASSERT_TRUE(ApplySlot(1, {52, 61}, b.board, b.sente, b.gote));
  EXPECT_EQ(b.board[SquareIndex(7, 6)], kind::kPawn);
  EXPECT_EQ(b.board[SquareIndex(7, 7)], kind::kEmpty);
  ASSERT_TRUE(ApplySlot(2, {StoredSquare(3, 4), StoredSquare(3, 3)}, b.board, b.sente, b.gote));
  ASSERT_TRUE(ApplySlot(3,
                        {static_cast<std::uint8_t>(100 + StoredSquare(2, 2)),
                         static_cast<std::uint8_t>(StoredSquare(8, 8))},
                        b.board, b.sente, b.gote));
  // The bishop capturing on 2二 with the +100 flag becomes a horse, and the captured gote bishop
  // goes to sente's hand unpromoted.
  EXPECT_EQ(b.board[SquareIndex(2, 2)], kind::kHorse);
  EXPECT_EQ(b.sente[hand::kBishop], 1);
  // Gote drops nothing it does not hold; sente drops its bishop (ordinal 1) on 5五.
  EXPECT_FALSE(ApplySlot(4, {StoredSquare(5, 5), 101}, b.board, b.sente, b.gote));
  // Gote's gold from 3一 takes the horse on 2二, so gote now holds a bishop.
  ASSERT_TRUE(ApplySlot(4, {StoredSquare(2, 2), StoredSquare(3, 1)}, b.board, b.sente, b.gote));
  // In sente's hand the bishop is the only piece, hence ordinal 1.
  ASSERT_TRUE(ApplySlot(5, {StoredSquare(5, 5), 101}, b.board, b.sente, b.gote));
  EXPECT_EQ(b.board[SquareIndex(5, 5)], kind::kBishop);
  EXPECT_EQ(b.sente[hand::kBishop], 0);
  EXPECT_EQ(b.gote[hand::kBishop], 1);
}

TEST(ApplySlot, GoteDropPlacesASideTwoPiece) {
  Bare b = StartOf('Z');  // 歩三兵: 上手 holds three pawns
  ASSERT_EQ(b.gote[hand::kPawn], 3);
  // Slot 1 of a handicap game is the placeholder and changes nothing, so gote moves in slot 2.
  ASSERT_TRUE(ApplySlot(1, {255, 255}, b.board, b.sente, b.gote));  // placeholder
  ASSERT_TRUE(ApplySlot(2, {StoredSquare(5, 5), 101}, b.board, b.sente, b.gote));
  // A dropped gote piece is stored as its kind plus kSide2Offset.
  EXPECT_EQ(b.board[SquareIndex(5, 5)], kind::kPawn + kind::kSide2Offset);
  EXPECT_EQ(b.gote[hand::kPawn], 2);
}

// Slots that cannot be a move in the position leave it untouched.
TEST(ApplySlot, ImpossibleSlotsAreRejected) {
  struct Case {
    int k;
    MoveSlot slot;
    const char* why;
  };
  const Case cases[] = {
      {1, {0, 61}, "destination 0"},
      {1, {82, 61}, "destination 82"},
      {1, {100, 61}, "destination 100"},
      {1, {182, 61}, "destination 182"},
      {1, {52, 0}, "origin 0"},
      {1, {52, 82}, "origin 82"},
      {1, {52, 100}, "origin 100"},
      {1, {52, 101}, "drop from an empty hand"},
      {1, {52, 138}, "drop ordinal far beyond the hand"},
      {1, {50, 41}, "no piece on the origin (5五)"},
      {1, {52, 21}, "gote's pawn moved by sente"},
      {2, {52, 61}, "sente's pawn moved by gote"},
      {1, {61, 71}, "onto the mover's own piece"},
      {1, {168, 77}, "promoting a king"},
      {1, {167, 76}, "promoting a gold"},
      {2, {255, 255}, "placeholder in slot 2"},
      {0, {52, 61}, "slot 0"},
      {513, {52, 61}, "slot 513"},
  };
  // Each case starts from a fresh even position, and the board and sente's hand are compared after
  // the rejection.
  for (const Case& c : cases) {
    Bare b = StartOf('0');
    const Bare before = b;
    EXPECT_FALSE(ApplySlot(c.k, c.slot, b.board, b.sente, b.gote)) << c.why;
    EXPECT_EQ(b.board, before.board) << c.why;
    EXPECT_EQ(b.sente, before.sente) << c.why;
  }
  // Sanity of the fixture: the squares named above hold what the cases say.
  const Bare start = StartOf('0');
  EXPECT_EQ(start.board[SquareIndexOfStored(77)], kind::kKing);
  EXPECT_EQ(start.board[SquareIndexOfStored(76)], kind::kGold);
  EXPECT_EQ(start.board[SquareIndexOfStored(71)], kind::kBishop);
  EXPECT_EQ(start.board[SquareIndexOfStored(21)], kind::kPawn + kind::kSide2Offset);
}

TEST(ApplySlot, DropOntoAnOccupiedSquareIsRejected) {
  Bare b = StartOf('0');
  b.sente[hand::kGold] = 1;
  // Sente's gold is ordinal 1. It cannot drop onto 5九 (its own king) or 5一 (gote's king), and a
  // drop carrying the promotion flag is refused even onto the empty 5五.
  EXPECT_FALSE(ApplySlot(1, {StoredSquare(5, 9), 101}, b.board, b.sente, b.gote));
  EXPECT_FALSE(ApplySlot(1, {StoredSquare(5, 1), 101}, b.board, b.sente, b.gote));
  EXPECT_FALSE(ApplySlot(1, {100 + StoredSquare(5, 5), 101}, b.board, b.sente, b.gote));
  EXPECT_TRUE(ApplySlot(1, {StoredSquare(5, 5), 101}, b.board, b.sente, b.gote));
}

}  // namespace
}  // namespace sorvi
