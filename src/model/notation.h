// Japanese move notation (▲７六歩, △同　銀, ▲５八金右, …) and the names of game results.
// Every text is Shift-JIS.
#pragma once

#include <string>

#include "model/kif_data.h"
#include "model/move_rules.h"
#include "model/pieces.h"

namespace sorvi {

// A move text is cut to this many bytes.
inline constexpr std::size_t kMoveTextMaxBytes = 24;

// 歩 と 香 成香 … 竜 玉, the same for both sides; "" for 0 or an invalid kind.
std::string PieceName(PieceKind kind);

// The text of one move, e.g. "001  ▲７六歩" or "024* △同銀右". boardAfter is the
// position after the move (the mover stands on the destination, its origin is empty);
// kindBefore is the mover's kind before the move; previous is the move before it, or
// nullptr for the first move. handicap is the handicap code ('0' = 平手).
std::string MoveText(int moveNumber, int firstMoverOffset, char handicap, const Board& boardAfter,
                     PieceKind kindBefore, const MoveRecord& move, const MoveRecord* previous);

// The line closing a finished move list, e.g. "150手まで上手勝ち".
std::string ResultLine(int moveCount, char handicap, char resultCode);

// The three names of a result code 0..8 for lists and exports; anything else is 不明.
// handicapGame selects the 下手/上手 wording of the full name.
std::string ResultName(int index, bool handicapGame);
std::string ResultShortName(int index, bool handicapGame);
std::string ResultEndingWord(int index, bool handicapGame);

}  // namespace sorvi
