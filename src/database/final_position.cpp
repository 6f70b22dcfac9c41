/*
 * Rebuilds a game's final position by replaying its stored move slots from a start position cached
 * per handicap, and packs positions into keys that sort and compare. Both FinalPosition overloads
 * share Replay, differing only in how slot k is fetched. KeyOf lays board, sente hand and gote
 * hand end to end.
 */
#include "database/final_position.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/pieces.h"
#include "model/position.h"

namespace sorvi {

namespace {

std::vector<ScratchPosition> MakeStartPositions() {
  std::vector<ScratchPosition> starts;
  // One start per handicap index 0..kHandicapCount-1, taken from Position's own set-up.
  for (int index = 0; index < kHandicapCount; ++index) {
    Position p;
    p.SetUpStandard(HandicapCodeOf(index));
    p.RebuildBoard();
    starts.push_back({p.board, p.senteHand, p.goteHand});
  }
  return starts;
}

template <typename SlotAt>
ScratchPosition Replay(SlotAt slotAt, int lastSlot, int handicapIndex) {
  ScratchPosition p = StartPosition(handicapIndex);
  // Stops at the first empty slot (destination 0) or the first slot ApplySlot rejects, returning
  // the position reached so far.
  for (int k = FirstMoveSlot(handicapIndex); k <= lastSlot; ++k) {
    const MoveSlot slot = slotAt(k);
    if (slot.destination == 0 || !ApplySlot(k, slot, p.board, p.sente, p.gote)) break;
  }
  return p;
}

}  // namespace

const ScratchPosition& StartPosition(int handicapIndex) {
  // Built once on the first call; later calls share the same vector.
  static const std::vector<ScratchPosition> starts = MakeStartPositions();
  if (handicapIndex < 0 || handicapIndex >= kHandicapCount) return starts[0];
  return starts[static_cast<std::size_t>(handicapIndex)];
}

ScratchPosition FinalPosition(const MoveSlots& slots, int handicapIndex) {
  // Slots are numbered from 1 here while the array starts at 0.
  return Replay([&](int k) { return slots[static_cast<std::size_t>(k - 1)]; }, kSlotCount,
                handicapIndex);
}

ScratchPosition FinalPosition(std::span<const std::uint8_t, 512> record, int handicapIndex) {
  return Replay(
      [&](int k) {
        // Slot k lies in bytes 2k-2 and 2k-1: slot 1 in bytes 0 and 1, slot 256 in 510 and 511.
        return MoveSlot{record[2 * k - 2], record[2 * k - 1]};
      },
      kSlotsPerRecord, handicapIndex);
}

std::strong_ordering PositionKey::operator<=>(const PositionKey& o) const {
  // memcmp compares unsigned bytes, so keys order by the position part before parity and move
  // number.
  const int bytes = std::memcmp(position.data(), o.position.data(), position.size());
  if (bytes != 0) return bytes < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  if (parity != o.parity) return parity <=> o.parity;
  return moveNumber <=> o.moveNumber;
}

PositionKey KeyOf(const ScratchPosition& p, std::int16_t parity, std::int16_t moveNumber) {
  PositionKey key;
  auto out = std::copy(p.board.begin(), p.board.end(), key.position.begin());
  out = std::copy(p.sente.begin(), p.sente.end(), out);
  std::copy(p.gote.begin(), p.gote.end(), out);
  key.parity = parity;
  key.moveNumber = moveNumber;
  return key;
}

}  // namespace sorvi
