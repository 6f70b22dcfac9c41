// Engine moves in our notation: a USI move read against a position, played on it, and a
// principal variation written as Japanese moves ("▲７六歩△同　歩...", with 同 and the
// words that tell apart pieces of one kind).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/explorer_position.h"
#include "explorer/next_moves.h"

namespace sorvi {

// nullopt for a text that is not a USI move or does not fit the position (no own piece
// on the origin, a drop of a piece not in hand, an own piece on the destination).
std::optional<ExplorerMove> ReadUsiMove(const ExplorerPosition& before, std::string_view usi);

// Plays a move read by ReadUsiMove: captures go to the hand unpromoted.
void PlayMove(ExplorerPosition& position, const ExplorerMove& move);

// The moves in Shift-JIS, each with its ▲/△ mark, up to the first move that does not
// read (the rest is dropped); at most `most` moves.
std::string JapaneseVariation(const ExplorerPosition& start, const std::vector<std::string>& pv,
                              std::size_t most = 16);

// The position of a "position sfen ... moves ..." or "position startpos ..." command;
// nullopt when it does not read or a move does not fit.
std::optional<ExplorerPosition> PositionOfCommand(std::string_view command);

}  // namespace sorvi
