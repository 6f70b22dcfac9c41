#include "explorer/game_replay.h"

#include "database/byte_io.h"

namespace sorvi {

IndexFacts FactsOf(std::span<const std::uint8_t, kIdxRecordSize> r) {
  IndexFacts f;
  f.sentePlayer = GetU16(r, 0);
  f.gotePlayer = GetU16(r, 2);
  const std::uint32_t year = GetU16(r, 8), month = GetU16(r, 10), day = GetU16(r, 12);
  f.date = month <= 12 && day <= 31 ? year * 10000 + month * 100 + day : year * 10000;
  f.result = GetU16(r, 16);
  f.handicap = GetU16(r, 20);
  f.chainNumber = GetU16(r, 30);
  return f;
}

MoveSlot GameSlots::At(int k) {
  if (k <= kSlotsPerRecord) return {first_[2 * k - 2], first_[2 * k - 1]};
  if (k > kSlotCount || chain_ == 0 || kf2_ == nullptr) return {};
  if (!overflowRead_) {
    overflowRead_ = true;
    const std::uint64_t at = static_cast<std::uint64_t>(chain_ - 1) * kKifRecordSize;
    if (kf2_->ReadAt(at, overflow_) != overflow_.size()) overflow_.fill(0);
  }
  const int i = k - kSlotsPerRecord;
  return {overflow_[static_cast<std::size_t>(2 * i - 2)],
          overflow_[static_cast<std::size_t>(2 * i - 1)]};
}

std::optional<ExplorerMove> MoveOfSlot(int k, MoveSlot slot, const ExplorerPosition& before) {
  if (k > kSlotCount || slot.destination == 0) return std::nullopt;
  const std::optional<DecodedSlot> d = DecodeSlot(k, slot, before.board, before.sente, before.gote);
  if (!d) return std::nullopt;
  return ExplorerMove{d->fromFile, d->fromRank, d->toFile, d->toRank, d->promote};
}

std::optional<FoundNext> FindInGame(GameSlots& slots, const KeyedPosition& start, int handicapIndex,
                                    const ExplorerPosition& target, PositionKey targetKey,
                                    int plyLimit) {
  KeyedPosition p = start;
  const int first = SlotAfterMoves(handicapIndex, 0);
  const int last = SlotAfterMoves(handicapIndex, plyLimit - 1);
  for (int k = first; k <= last && k < kSlotCount + 1; ++k) {
    const MoveSlot next = k < kSlotCount ? slots.At(k + 1) : MoveSlot{};
    if (p.Key() == targetKey && p.Position() == target) {
      return FoundNext{k, MoveOfSlot(k + 1, next, p.Position())};
    }
    if (next.destination == 0 || !p.Apply(k + 1, next)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sorvi
