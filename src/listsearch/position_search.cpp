/*
 * Matches a stored game against a target position by replaying its move slots. The constructor
 * prepares the direct pattern, an optional pattern turned round with sides exchanged, and the
 * start position of every handicap. Replay starts from the game's handicap start and tests the
 * patterns after each move, up to the ply limit or the first move that cannot be applied. The two
 * public MatchedPly overloads differ only in how a slot is fetched.
 */
#include "listsearch/position_search.h"

#include "model/position.h"

namespace sorvi {

namespace {

constexpr int kSidePieces = 14;  // kinds 1..14 are side 1's, 15..28 side 2's

// Swaps the owner of a piece kind and leaves empty squares (0) as they are: 3 becomes 17 and 20
// becomes 6.
PieceKind OtherOwner(PieceKind k) {
  if (k == 0) return k;
  return static_cast<PieceKind>(k <= kSidePieces ? k + kSidePieces : k - kSidePieces);
}

}  // namespace

PositionMatcher::PositionMatcher(const PositionQuery& query)
    : direct_(PatternOf(query.target.board, query.target.senteHand, query.target.goteHand)),
      plyLimit_(query.plyLimit) {
  const PositionTarget& t = query.target;
  PositionPattern turned;
  turned.sente = t.goteHand;  // the game's sente hand against the target's gote hand
  turned.gote = t.senteHand;
  for (int s = 1; s <= 81; ++s) {
    // Turns the board round: square s goes to 82 - s, so 1 and 81 trade places and 41 stays put.
    // Only occupied squares are listed.
    if (t.board[s] != 0) turned.squares.emplace_back(82 - s, OtherOwner(t.board[s]));
  }
  turned.anyInHand = direct_.anyInHand;
  // The turned pattern is built either way but kept only for the reversed mode, so Holds tests it
  // only then.
  if (query.match == PositionMatch::kAlsoReversed) reversed_ = std::move(turned);
  // One start per handicap index, computed once so each game's replay only copies it.
  for (int index = 0; index < kHandicapCount; ++index) {
    Position p;
    p.SetUpStandard(HandicapCodeOf(index));
    p.RebuildBoard();
    starts_.push_back({p.board, p.senteHand, p.goteHand});
  }
}

bool PositionMatcher::Holds(const Board& board, const Hand& sente, const Hand& gote) const {
  return direct_.HeldBy(board, sente, gote) || (reversed_ && reversed_->HeldBy(board, sente, gote));
}

template <typename SlotAt>
std::optional<int> PositionMatcher::Replay(SlotAt slotAt, int handicapIndex) const {
  if (handicapIndex < 0 || handicapIndex >= static_cast<int>(starts_.size())) return std::nullopt;
  const Start& start = starts_[static_cast<std::size_t>(handicapIndex)];
  Board board = start.board;
  Hand sente = start.sente;
  Hand gote = start.gote;
  // Even games play from slot 1 and handicap games from slot 2.
  const int firstSlot = handicapIndex == 0 ? 1 : 2;
  // When the start position already matches, the result is the slot before the first move: 0 or 1.
  if (Holds(board, sente, gote)) return firstSlot - 1;
  // With a limit of 50, an even game plays slots 1..50 and a handicap game slots 2..51;
  // kWholeGamePlies is cut to the record's slot count.
  const int lastSlot = std::min(kSlotsPerRecord, firstSlot - 1 + plyLimit_);
  for (int k = firstSlot; k <= lastSlot; ++k) {
    const MoveSlot slot = slotAt(k);
    // A zero destination ends the recorded game; a slot that cannot be applied also stops the
    // replay, with no match.
    if (slot.destination == 0 || !ApplySlot(k, slot, board, sente, gote)) break;
    if (Holds(board, sente, gote)) return k;
  }
  return std::nullopt;
}

std::optional<int> PositionMatcher::MatchedPly(const MoveSlots& slots, int handicapIndex) const {
  return Replay([&](int k) { return slots[static_cast<std::size_t>(k - 1)]; }, handicapIndex);
}

std::optional<int> PositionMatcher::MatchedPly(const std::uint8_t* record,
                                               int handicapIndex) const {
  return Replay(
      [record](int k) {
        // Slot k takes bytes 2k-2 and 2k-1, so slot 1 takes bytes 0 and 1.
        return MoveSlot{record[2 * k - 2], record[2 * k - 1]};
      },
      handicapIndex);
}

std::optional<int> MatchedPly(const MoveSlots& slots, int handicapIndex,
                              const PositionQuery& query) {
  return PositionMatcher(query).MatchedPly(slots, handicapIndex);
}

}  // namespace sorvi
