// The words of a move text that tell the mover apart from another piece of the same kind
// and owner that could have reached the same square: 右 左 直 引 寄 上, and 打 for a drop.
#pragma once

#include <string>

#include "model/move_rules.h"
#include "model/pieces.h"

namespace sorvi {

// boardAfter is the position after the move: the mover already stands on `to` and its
// origin is empty. kind is the mover's kind before the move; a drop has from.file 0.
// Returns "" when no word is needed.
std::string DisambiguationSuffix(const Board& boardAfter, PieceKind kind, Side side, Square from,
                                 Square to);

}  // namespace sorvi
