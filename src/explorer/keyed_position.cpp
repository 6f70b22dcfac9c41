/*
 * Gives each shogi position a 64-bit key by XOR-ing together fixed random numbers: one per
 * (square, piece kind), one per (side, hand kind, count) and one for gote to move. KeyOf builds a
 * key from scratch, and KeyedPosition keeps one in step as it plays stored move slots. Every board
 * and hand change in Apply goes through SetSquare or SetHandCount, which XOR out the old table
 * entry and XOR in the new one. The side-to-move entry is toggled each time the turn passes, so
 * Key() stays equal to KeyOf(Position()) after every successful Apply.
 */
#include "explorer/keyed_position.h"

#include <array>

namespace sorvi {

namespace {

// Hands hold at most 18 of a kind; a larger count (a broken position typed by hand)
// shares the last key, and the exact comparison behind every key match tells it apart.
constexpr int kHandCounts = 20;

struct KeyTables {
  // Kind 0 of every square is never filled and stays zero, so kind 0 adds nothing to a key; row 0
  // is filled but KeyOf reads only squares 1..81.
  std::array<std::array<PositionKey, kind::kMax + 1>, 82> square{};           // [square][kind]
  // Count 0 is never filled, so an empty hand adds nothing; only sides 1..2 and kinds 1..8 are
  // ever looked up.
  std::array<std::array<std::array<PositionKey, kHandCounts>, 9>, 3> hand{};  // [side][kind][n]
  PositionKey goteToMove = 0;
};

// Fixed pseudo-random numbers (splitmix64), so that keys stay the same from run to run.
constexpr KeyTables MakeTables() {
  KeyTables t{};
  std::uint64_t state = 0x5eed'0f'5037'ab1eULL;
  const auto next = [&state] {
    // One splitmix64 step: add the fixed increment to the state, then mix the result with shifts
    // and multiplies.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  // The fill order fixes which number each entry gets, and the position index file stores top bits
  // of these keys, so changing the order, the sizes or the seed changes what an existing index
  // file means.
  for (auto& square : t.square) {
    for (std::size_t k = 1; k < square.size(); ++k) square[k] = next();
  }
  for (auto& side : t.hand) {
    for (auto& kind : side) {
      for (std::size_t n = 1; n < kind.size(); ++n) kind[n] = next();
    }
  }
  t.goteToMove = next();
  return t;
}

// Built at compile time, so no table is filled at run time.
constexpr KeyTables kKeys = MakeTables();

// A count of 19 or more uses index 19, so 25 and 19 give the same key; a count below 20 uses its
// own entry.
PositionKey HandKey(Side side, int kind, int count) {
  return kKeys.hand[static_cast<std::size_t>(side)][static_cast<std::size_t>(kind)]
                   [static_cast<std::size_t>(count < kHandCounts ? count : kHandCounts - 1)];
}

// Maps stored square numbers 1..81 to board indices once, so Apply needs only one array read per
// square; entry 0 is unused.
constexpr std::array<std::uint8_t, 82> kSquareOfStored = [] {
  std::array<std::uint8_t, 82> squares{};
  for (int s = 1; s <= 81; ++s) squares[s] = static_cast<std::uint8_t>(SquareIndexOfStored(s));
  return squares;
}();

}  // namespace

// Sums the same table entries that SetSquare and SetHandCount swap one at a time, so a key built
// from scratch equals one kept up to date.
PositionKey KeyOf(const ExplorerPosition& p) {
  PositionKey key = p.toMove == 2 ? kKeys.goteToMove : 0;
  for (int s = 1; s <= 81; ++s) key ^= kKeys.square[static_cast<std::size_t>(s)][p.board[s]];
  for (int h = 1; h <= 8; ++h) key ^= HandKey(1, h, p.sente[h]) ^ HandKey(2, h, p.gote[h]);
  return key;
}

KeyedPosition::KeyedPosition(const ExplorerPosition& start)
    : position_(start), key_(KeyOf(start)) {}

// The old and the new entry are XOR-ed in together; writing a kind that is already there cancels
// out and leaves the key as it was.
void KeyedPosition::SetSquare(int square, PieceKind kind) {
  PieceKind& at = position_.board[static_cast<std::size_t>(square)];
  key_ ^= kKeys.square[static_cast<std::size_t>(square)][at] ^
          kKeys.square[static_cast<std::size_t>(square)][kind];
  at = kind;
}

void KeyedPosition::SetHandCount(Side side, HandKind kind, int count) {
  // A reference into position_, so the XOR reads the count that is still held before it is
  // overwritten.
  std::uint8_t& held = (side == 1 ? position_.sente : position_.gote)[kind];
  key_ ^= HandKey(side, kind, held) ^ HandKey(side, kind, count);
  held = static_cast<std::uint8_t>(count);
}

// The checks are those of ApplySlot (database/move_slots.cpp); the explorer's tests
// replay games both ways and compare.
bool KeyedPosition::Apply(int k, MoveSlot slot) {
  // Slot 1, 3, 5… is sente's, 2, 4, 6… gote's; the mover must match toMove or the slot is refused.
  const Side mover = k % 2 == 1 ? 1 : 2;
  // Only slot 1 can hold the placeholder, and only while sente is to move; it changes nothing but
  // the turn and its key entry.
  if (k == 1 && slot == MoveSlot{kPlaceholderByte, kPlaceholderByte}) {
    if (position_.toMove != 1) return false;
    position_.toMove = 2;
    key_ ^= kKeys.goteToMove;
    return true;
  }
  if (k < 1 || k > kSlotCount || position_.toMove != mover) return false;
  // A destination above kPromoteBase marks a promotion; subtracting the base gives the stored
  // square, which must still fall in 1..81.
  const bool promote = slot.destination > kPromoteBase;
  const int toStored = promote ? slot.destination - kPromoteBase : slot.destination;
  if (toStored < 1 || toStored > 81) return false;
  const int to = kSquareOfStored[static_cast<std::size_t>(toStored)];
  const PieceKind target = position_.board[static_cast<std::size_t>(to)];
  // A capture of one's own piece is refused before anything changes; every check in Apply comes
  // before the first write, so false leaves the position unchanged.
  if (target != kind::kEmpty && OwnerOf(target) == mover) return false;
  const Hand& hand = mover == 1 ? position_.sente : position_.gote;
  // An origin above kDropBase is a drop, and the difference is an ordinal into the pieces in hand,
  // resolved by KindAtDropOrdinal.
  if (slot.origin > kDropBase) {
    const HandKind dropped = KindAtDropOrdinal(hand, slot.origin - kDropBase);
    // A drop must name a piece actually held, must not promote and must land on an empty square.
    if (dropped == hand::kNone || promote || target != kind::kEmpty) return false;
    SetHandCount(mover, dropped, hand[dropped] - 1);
    const PieceKind placed = KindOfHand(dropped);
    // Gote's pieces are sente's kinds shifted by kSide2Offset.
    SetSquare(to, static_cast<PieceKind>(mover == 1 ? placed : placed + kind::kSide2Offset));
  } else {
    if (slot.origin < 1 || slot.origin > 81) return false;
    const int from = kSquareOfStored[slot.origin];
    const PieceKind moving = position_.board[static_cast<std::size_t>(from)];
    if (moving == kind::kEmpty || OwnerOf(moving) != mover || (promote && !IsPromotable(moving)))
      return false;
    // The captured piece goes to the mover's hand before SetSquare overwrites it; `hand` refers
    // into position_, so it reads the current count.
    if (target != kind::kEmpty) {
      const HandKind taken = HandKindOf(target);
      SetHandCount(mover, taken, hand[taken] + 1);
    }
    // The destination is written before the origin is cleared; they cannot be the same square,
    // since a piece on it would be the mover's own and the capture check refuses that.
    SetSquare(to, promote ? Promote(moving) : moving);
    SetSquare(from, kind::kEmpty);
  }
  // The goteToMove entry is toggled whichever way the turn passes, since XOR-ing it twice removes
  // it.
  position_.toMove = mover == 1 ? 2 : 1;
  key_ ^= kKeys.goteToMove;
  return true;
}

}  // namespace sorvi
