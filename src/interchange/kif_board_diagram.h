// The board diagram some KIF writers put in the header: nine "|" lines and the two
// 持駒 lines. The database keeps only games from the even or a handicap start, so the
// diagram either names one of those starts or the game cannot be stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorvi {

// nullopt when the header (the lines before `movesStart`) holds no diagram. Otherwise
// the handicap code whose start position the diagram shows (`stated`, the code of the
// 手合割 line, is tried first), or '\0' when it shows no such start position.
std::optional<char> HandicapOfKifDiagram(const std::vector<std::string>& lines,
                                         std::size_t movesStart, char stated);

// The handicap code whose start position `board` (PieceKind by SquareIndex) shows,
// `stated` tried first; '\0' when it shows no such start position.
char HandicapOfBoard(const std::array<std::uint8_t, 82>& board, char stated);

// Why such a game is refused.
extern const char kSetUpPositionRefusal[];

}  // namespace sorvi
