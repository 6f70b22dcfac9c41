// The move sections of the KI2 and Morita layouts, which write moves as they are read
// aloud (▲７六歩 △同　角成 ▲５八金右): each spoken move is resolved against the reader's
// own copy of the position, which it keeps up to date itself.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/converted_game.h"
#include "model/move_rules.h"
#include "model/position.h"

namespace sorvi {

// Directions in which the origin may lie as seen from the destination, in sente's
// orientation; positions 1..9 (index 0 unused):
//   1 right-behind 2 right-level 3 right-ahead 4 behind 5 (never) 6 ahead
//   7 left-behind  8 left-level  9 left-ahead   (right = lower file, behind = higher rank)
using DirectionMask = std::array<int, 10>;

// The reader's position: its own piece table, the moves resolved so far and the last code.
struct NotationState {
  std::array<PieceEntry, kPieceCount + 1> pieces{};
  char handicap = '0';
  int moveCounter = 0;
  std::string previousCode;
};

NotationState StartNotation(const Position& start, char handicap);

// Squares (file, rank) in SquareIndex order holding a piece of `side` that can reach
// the destination by its movement.
std::vector<Square> FindCandidates(const NotationState& state, Side side, Square destination);
// The first candidate whose origin lies in a direction the modifiers allow; nullopt-like
// Square{0, 0} when none fits.
Square SelectByDirection(Side side, Square destination, const std::vector<Square>& candidates,
                         DirectionMask mask);

// One token (▲７六歩, ５八金右, 同　角成): a MoveCode, an EndCode or "ERR:...". Plays
// the move on the state.
std::string ResolveNotationMove(std::string_view token, NotationState& state);

// The MoveCodes of one line back to back, possibly followed by an EndCode or an error
// text ("ERR:..."). Morita move times go into `game`.
std::string ReadNotationLine(std::string_view line, TextRecordFormat format, NotationState& state,
                             ConvertedGame& game);

// Reads the move section from `startLine`, writes the "K:" and "C:" lines and the closing
// "##" into game.lines, and stores comments and times in `game`. Returns the error text
// (empty on success); game.error holds it too.
std::string ReadNotationMoves(const std::vector<std::string>& lines, std::size_t startLine,
                              TextRecordFormat format, const Position& start, ConvertedGame& game);

}  // namespace sorvi
