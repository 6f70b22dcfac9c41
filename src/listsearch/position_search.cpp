#include "listsearch/position_search.h"

#include "model/position.h"

namespace sorvi {

namespace {

constexpr int kSidePieces = 14;  // kinds 1..14 are side 1's, 15..28 side 2's

PieceKind OtherOwner(PieceKind k) {
  if (k == 0) return k;
  return static_cast<PieceKind>(k <= kSidePieces ? k + kSidePieces : k - kSidePieces);
}

bool HandHolds(const Hand& game, const Hand& target) {
  for (int kind = 1; kind <= 8; ++kind) {
    if (game[kind] < target[kind]) return false;
  }
  return true;
}

bool HoldsDirectly(const Board& board, const Hand& sente, const Hand& gote,
                   const PositionTarget& t) {
  for (int s = 1; s <= 81; ++s) {
    if (t.board[s] != 0 && board[s] != t.board[s]) return false;
  }
  return HandHolds(sente, t.senteHand) && HandHolds(gote, t.goteHand);
}

// Square s of the target against square 82 - s of the game, owners exchanged.
bool HoldsReversed(const Board& board, const Hand& sente, const Hand& gote,
                   const PositionTarget& t) {
  for (int s = 1; s <= 81; ++s) {
    if (t.board[s] != 0 && board[82 - s] != OtherOwner(t.board[s])) return false;
  }
  return HandHolds(sente, t.goteHand) && HandHolds(gote, t.senteHand);
}

}  // namespace

bool HoldsTarget(const Board& board, const Hand& senteHand, const Hand& goteHand,
                 const PositionTarget& target, PositionMatch match) {
  if (HoldsDirectly(board, senteHand, goteHand, target)) return true;
  return match == PositionMatch::kAlsoReversed && HoldsReversed(board, senteHand, goteHand, target);
}

std::optional<int> MatchedPly(const MoveSlots& slots, int handicapIndex,
                              const PositionQuery& query) {
  Position start;
  start.SetUpStandard(HandicapCodeOf(handicapIndex));
  start.RebuildBoard();
  Board board = start.board;
  Hand sente = start.senteHand;
  Hand gote = start.goteHand;
  const int firstSlot = handicapIndex == 0 ? 1 : 2;
  if (HoldsTarget(board, sente, gote, query.target, query.match)) return firstSlot - 1;
  for (int k = firstSlot; k <= kSlotsPerRecord; ++k) {
    if (k - firstSlot + 1 > query.plyLimit) break;
    const MoveSlot slot = slots[static_cast<std::size_t>(k - 1)];
    if (slot.destination == 0 || !ApplySlot(k, slot, board, sente, gote)) break;
    if (HoldsTarget(board, sente, gote, query.target, query.match)) return k;
  }
  return std::nullopt;
}

}  // namespace sorvi
