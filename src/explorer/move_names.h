// The texts of an explorer move: the Japanese notation (Shift-JIS) and the move code the
// board enters.
#pragma once

#include <string>

#include "explorer/next_moves.h"

namespace sorvi {

// "▲７六歩", "△同" never: the same position is reached by different last moves, so the
// destination is always written out.
std::string JapaneseMoveText(const ExplorerPosition& before, const ExplorerMove& move);

// The five-character move code ("7776 ", "0655 ", "8822+").
std::string MoveCodeOf(const ExplorerMove& move);

}  // namespace sorvi
