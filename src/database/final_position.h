// Replaying a game's stored slots on a bare position, and the keys by which the
// duplicate and repetition searches order positions.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>

#include "database/move_slots.h"
#include "model/move_rules.h"

namespace sorvi {

struct ScratchPosition {
  Board board{};  // by SquareIndex
  Hand sente{};   // by HandKind
  Hand gote{};
  bool operator==(const ScratchPosition&) const = default;
};

// The start position of a handicap index (0..14); an index outside gives the even game's.
const ScratchPosition& StartPosition(int handicapIndex);

// The first slot that holds a move: slot 1 in an even game, 2 after a handicap game's
// placeholder.
constexpr int FirstMoveSlot(int handicapIndex) { return handicapIndex == 0 ? 1 : 2; }

// The position after every stored move: from the start of the handicap, slots are
// applied until one is empty or cannot be played, or slot 512 is passed.
ScratchPosition FinalPosition(const MoveSlots& slots, int handicapIndex);
// The same on the 512 bytes of a first move record; slots after the 256th count as empty.
ScratchPosition FinalPosition(std::span<const std::uint8_t, 512> record, int handicapIndex);

// Board bytes 0..81, then sente's and gote's hand counts 0..8: the position part.
inline constexpr std::size_t kPositionPartSize = 82 + 9 + 9;

struct PositionKey {
  std::array<std::uint8_t, kPositionPartSize> position{};
  std::int16_t parity = 0;
  std::int16_t moveNumber = 0;

  // Position part as unsigned bytes, then parity, then move number.
  std::strong_ordering operator<=>(const PositionKey& o) const;
  bool operator==(const PositionKey&) const = default;
  bool SamePosition(const PositionKey& o) const { return position == o.position; }
};

PositionKey KeyOf(const ScratchPosition& p, std::int16_t parity = 0, std::int16_t moveNumber = 0);

}  // namespace sorvi
