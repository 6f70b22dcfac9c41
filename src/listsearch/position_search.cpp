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

}  // namespace

PositionMatcher::PositionMatcher(const PositionQuery& query) : plyLimit_(query.plyLimit) {
  const PositionTarget& t = query.target;
  direct_.sente = t.senteHand;
  direct_.gote = t.goteHand;
  Side turned;
  turned.sente = t.goteHand;  // the game's sente hand against the target's gote hand
  turned.gote = t.senteHand;
  for (int s = 1; s <= 81; ++s) {
    if (t.board[s] == 0) continue;
    direct_.squares.emplace_back(s, t.board[s]);
    turned.squares.emplace_back(82 - s, OtherOwner(t.board[s]));
  }
  for (int kind = 1; kind <= 8; ++kind) {
    direct_.anyInHand = direct_.anyInHand || t.senteHand[kind] > 0 || t.goteHand[kind] > 0;
  }
  turned.anyInHand = direct_.anyInHand;
  if (query.match == PositionMatch::kAlsoReversed) reversed_ = std::move(turned);
  for (int index = 0; index < kHandicapCount; ++index) {
    Position p;
    p.SetUpStandard(HandicapCodeOf(index));
    p.RebuildBoard();
    starts_.push_back({p.board, p.senteHand, p.goteHand});
  }
}

bool PositionMatcher::HoldsSide(const Side& side, const Board& board, const Hand& sente,
                                const Hand& gote) {
  for (const auto& [square, kind] : side.squares) {
    if (board[square] != kind) return false;
  }
  return !side.anyInHand || (HandHolds(sente, side.sente) && HandHolds(gote, side.gote));
}

bool PositionMatcher::Holds(const Board& board, const Hand& sente, const Hand& gote) const {
  return HoldsSide(direct_, board, sente, gote) ||
         (reversed_ && HoldsSide(*reversed_, board, sente, gote));
}

template <typename SlotAt>
std::optional<int> PositionMatcher::Replay(SlotAt slotAt, int handicapIndex) const {
  if (handicapIndex < 0 || handicapIndex >= static_cast<int>(starts_.size())) return std::nullopt;
  const Start& start = starts_[static_cast<std::size_t>(handicapIndex)];
  Board board = start.board;
  Hand sente = start.sente;
  Hand gote = start.gote;
  const int firstSlot = handicapIndex == 0 ? 1 : 2;
  if (Holds(board, sente, gote)) return firstSlot - 1;
  const int lastSlot = std::min(kSlotsPerRecord, firstSlot - 1 + plyLimit_);
  for (int k = firstSlot; k <= lastSlot; ++k) {
    const MoveSlot slot = slotAt(k);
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
        return MoveSlot{record[2 * k - 2], record[2 * k - 1]};
      },
      handicapIndex);
}

std::optional<int> MatchedPly(const MoveSlots& slots, int handicapIndex,
                              const PositionQuery& query) {
  return PositionMatcher(query).MatchedPly(slots, handicapIndex);
}

}  // namespace sorvi
