// The position the opening explorer asks about: board, both hands and the side to move,
// all four compared exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/move_slots.h"
#include "model/move_rules.h"
#include "model/pieces.h"

namespace sorvi {

struct ExplorerPosition {
  Board board{};  // by SquareIndex
  Hand sente{};
  Hand gote{};
  Side toMove = 1;

  bool operator==(const ExplorerPosition&) const = default;
};

// The start position of handicap index 0..14; side 2 moves first in a handicap game.
ExplorerPosition HandicapStart(int handicapIndex);

struct SfenPositionResult {
  std::optional<ExplorerPosition> position;
  std::string error;  // what is wrong with the text, when refused
};

// "board side hands [move number]" (a leading "sfen" is allowed); the move number is
// not part of the position.
SfenPositionResult ParseSfenPosition(std::string_view text);

// Pieces of each HandKind on the board and in both hands together. Moves never change
// it, so a game can reach a position only when its start has the same material.
using Material = std::array<int, 9>;
Material MaterialOf(const Board& board, const Hand& sente, const Hand& gote);

}  // namespace sorvi
