// SFEN text to and from the engine's position, and moves in USI notation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tume01/position.h"
#include "tume01/types.h"

namespace sorvi::tume {

struct SfenResult {
  std::optional<Position> position;
  std::string error;  // why the text was refused, empty on success
};

// Reads "board side hands [move-number]", optionally after "sfen ". Refuses malformed
// text, more than one king of a side, more pieces of a kind than a set holds, unpromoted
// pieces with no further move and two unpromoted pawns of a side on one file.
SfenResult ParseSfen(std::string_view text);

// Board, side and hands (move number 1).
std::string ToSfen(const Position& pos);

// USI move text: "7g7f", "2b3c+", "P*5e".
std::string ToUsi(Move m);
// A legal move of the side to move written in USI, or nothing.
std::optional<Move> ParseUsi(Position& pos, std::string_view text);

}  // namespace sorvi::tume
