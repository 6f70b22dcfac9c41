/*
 * Converts a game's move slots and plus-block entries between arrays and raw record bytes, counts
 * moves, and reads slots against a position. DecodeSlot and ApplySlot run the same checks on one
 * slot. DecodeSlot builds the file/rank move without touching the position, while ApplySlot
 * updates the board and the mover's hand. Both take the mover from the slot's parity and resolve
 * drops through the drop ordinal, so the hands passed in must be those before slot k.
 */
#include "database/move_slots.h"

#include <algorithm>
#include <array>

#include "database/byte_io.h"

namespace sorvi {

namespace {

// HandKind values run from hand::kPawn up to this kind, and the drop-order loops count down from
// it.
constexpr int kFirstDropKind = hand::kRook;  // drop order runs 飛 down to 歩

// A stored square 1..81, or nullopt for any other byte.
std::optional<int> ReadSquareByte(int byte) {
  if (byte >= 1 && byte <= 81) return byte;
  return std::nullopt;
}

// Odd slots belong to side 1 (sente), even slots to side 2.
Side MoverOfSlot(int k) { return k % 2 == 1 ? 1 : 2; }

// An empty square belongs to no side.
bool OwnedBy(PieceKind k, Side side) { return k != kind::kEmpty && OwnerOf(k) == side; }

}  // namespace

void ParseSlotRecord(std::span<const std::uint8_t, 512> bytes, int half, MoveSlots& slots) {
  // Half 1 starts at slot index 256. Slot i takes bytes 2i (destination) and 2i + 1 (origin).
  for (int i = 0; i < kSlotsPerRecord; ++i) {
    slots[half * kSlotsPerRecord + i] = {bytes[2 * i], bytes[2 * i + 1]};
  }
}

SlotRecordBytes SerializeSlotRecord(const MoveSlots& slots, int half) {
  SlotRecordBytes bytes{};
  for (int i = 0; i < kSlotsPerRecord; ++i) {
    bytes[2 * i] = slots[half * kSlotsPerRecord + i].destination;
    bytes[2 * i + 1] = slots[half * kSlotsPerRecord + i].origin;
  }
  return bytes;
}

void ParseBlockRecord(std::span<const std::uint8_t, 2048> bytes, int half, PlusMoveBlock& block) {
  for (int i = 0; i < kSlotsPerRecord; ++i) {
    // Entry i occupies bytes 8i..8i + 7 of the 2048-byte record.
    const std::span<const std::uint8_t> b = bytes.subspan(8 * i, 8);
    PlusMoveEntry& e = block[half * kSlotsPerRecord + i];
    e.destination = GetI8(b, 0);
    e.origin = GetI8(b, 1);
    e.zero = b[2];
    e.commentFileByte = b[3];
    e.commentNumber = GetU16(b, 4);
    e.time = GetU16(b, 6);
  }
}

BlockRecordBytes SerializeBlockRecord(const PlusMoveBlock& block, int half) {
  BlockRecordBytes bytes{};
  for (int i = 0; i < kSlotsPerRecord; ++i) {
    const std::span<std::uint8_t> b = std::span(bytes).subspan(8 * i, 8);
    const PlusMoveEntry& e = block[half * kSlotsPerRecord + i];
    PutI8(b, 0, e.destination);
    PutI8(b, 1, e.origin);
    b[2] = e.zero;
    b[3] = e.commentFileByte;
    PutU16(b, 4, e.commentNumber);
    PutU16(b, 6, e.time);
  }
  return bytes;
}

int CountMoves(const MoveSlots& slots) {
  int used = 0;
  while (used < kSlotCount && slots[used].destination != 0) ++used;
  // For example, a placeholder followed by 40 moves counts 41 used slots, giving 41 - 1 = 40
  // moves.
  if (used > 0 && slots[0].destination == kPlaceholderByte) --used;
  return used;
}

// Only a nonzero comment number counts; a comment file set without a number does not.
bool HasMoveComments(const PlusMoveBlock& block) {
  return std::any_of(block.begin(), block.end(),
                     [](const PlusMoveEntry& e) { return e.commentNumber != 0; });
}

int DropOrdinal(const Hand& hand, HandKind kind) {
  // A kind outside pawn..rook, or one that is not held, has no ordinal.
  if (kind < hand::kPawn || kind > kFirstDropKind || hand[kind] == 0) return 0;
  int d = 1;
  // For example, with rook 1, bishop 0 and gold 2 in hand, gold's ordinal is 1 + 1 + 0 = 2.
  for (int k = kFirstDropKind; k > kind; --k) d += hand[k];
  return d;
}

HandKind KindAtDropOrdinal(const Hand& hand, int d) {
  if (d < 1) return hand::kNone;
  for (int k = kFirstDropKind; k >= hand::kPawn; --k) {
    // Every ordinal inside a kind's run gives that kind. With rook 1 and gold 2, both 2 and 3 give
    // gold, and an ordinal past the last piece gives kNone.
    if (d <= hand[k]) return static_cast<HandKind>(k);
    d -= hand[k];
  }
  return hand::kNone;
}

std::string DecodedSlot::MoveCode() const {
  // Gives the five-character form that ReadCode takes, for example "0176 " for a drop of HandKind
  // 1 on 7,6.
  return {static_cast<char>('0' + fromFile), static_cast<char>('0' + fromRank),
          static_cast<char>('0' + toFile), static_cast<char>('0' + toRank), promote ? '+' : ' '};
}

std::optional<DecodedSlot> DecodeSlot(int k, MoveSlot slot, const Board& board,
                                      const Hand& senteHand, const Hand& goteHand) {
  if (k < 1 || k > kSlotCount) return std::nullopt;
  // Destinations above 100 promote. The placeholder 255 becomes 155 and fails the square check, so
  // DecodeSlot rejects it.
  const bool promote = slot.destination > kPromoteBase;
  const auto to = ReadSquareByte(promote ? slot.destination - kPromoteBase : slot.destination);
  if (!to) return std::nullopt;
  const Side mover = MoverOfSlot(k);
  DecodedSlot d;
  // For example, stored square 52 gives file 51 % 9 + 1 = 7 and rank 51 / 9 + 1 = 6.
  d.toFile = (*to - 1) % 9 + 1;
  d.toRank = (*to - 1) / 9 + 1;
  d.promote = promote;
  const PieceKind target = board[SquareIndexOfStored(*to)];
  if (OwnedBy(target, mover)) return std::nullopt;
  // An origin above 100 is a drop, and its ordinal is the origin minus 100.
  if (slot.origin > kDropBase) {
    const HandKind dropped =
        KindAtDropOrdinal(mover == 1 ? senteHand : goteHand, slot.origin - kDropBase);
    // A drop can neither promote nor land on any piece.
    if (dropped == hand::kNone || promote || target != kind::kEmpty) return std::nullopt;
    d.fromFile = 0;
    d.fromRank = dropped;
    return d;
  }
  const auto from = ReadSquareByte(slot.origin);
  if (!from) return std::nullopt;
  const PieceKind moving = board[SquareIndexOfStored(*from)];
  // The origin must hold the mover's piece, and only a promotable piece may use the +100
  // destination.
  if (!OwnedBy(moving, mover) || (promote && !IsPromotable(moving))) return std::nullopt;
  d.fromFile = (*from - 1) % 9 + 1;
  d.fromRank = (*from - 1) / 9 + 1;
  return d;
}

// Stored square -> SquareIndex, so that a scan replaying millions of moves does no
// division per move.
constexpr std::array<std::uint8_t, 82> kSquareOfStored = [] {
  // Entry 0 stays 0; callers check that the stored square is in 1..81 before indexing.
  std::array<std::uint8_t, 82> squares{};
  for (int s = 1; s <= 81; ++s) squares[s] = static_cast<std::uint8_t>(SquareIndexOfStored(s));
  return squares;
}();

// The same checks as DecodeSlot, without building the decoded move: scans call this
// for every move of every game.
bool ApplySlot(int k, MoveSlot slot, Board& board, Hand& senteHand, Hand& goteHand) {
  // The handicap placeholder is accepted only as slot 1 and leaves the position unchanged.
  if (k == 1 && slot == MoveSlot{kPlaceholderByte, kPlaceholderByte}) return true;
  if (k < 1 || k > kSlotCount) return false;
  const bool promote = slot.destination > kPromoteBase;
  const int toStored = promote ? slot.destination - kPromoteBase : slot.destination;
  if (toStored < 1 || toStored > 81) return false;
  const Side mover = MoverOfSlot(k);
  Hand& moverHand = mover == 1 ? senteHand : goteHand;
  const int to = kSquareOfStored[toStored];
  const PieceKind target = board[to];
  if (OwnedBy(target, mover)) return false;
  if (slot.origin > kDropBase) {
    const HandKind dropped = KindAtDropOrdinal(moverHand, slot.origin - kDropBase);
    if (dropped == hand::kNone || promote || target != kind::kEmpty) return false;
    // All checks have passed, so changes start only here; a rejected slot leaves board and hands
    // as they were.
    moverHand[dropped] -= 1;
    const PieceKind placed = KindOfHand(dropped);
    // Gote's pieces are the sente kind plus kind::kSide2Offset.
    board[to] = static_cast<PieceKind>(mover == 1 ? placed : placed + kind::kSide2Offset);
    return true;
  }
  if (slot.origin < 1 || slot.origin > 81) return false;
  const int from = kSquareOfStored[slot.origin];
  const PieceKind moving = board[from];
  if (!OwnedBy(moving, mover) || (promote && !IsPromotable(moving))) return false;
  // A captured piece is added to the mover's hand as the kind HandKindOf gives for it.
  if (target != kind::kEmpty) moverHand[HandKindOf(target)] += 1;
  // The destination gets the moving piece, or Promote(moving) when promoting, and the origin is
  // emptied after it.
  board[to] = promote ? Promote(moving) : moving;
  board[from] = kind::kEmpty;
  return true;
}

}  // namespace sorvi
