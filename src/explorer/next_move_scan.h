// The next moves from a position found by replaying every game of a database: no index,
// the move file read once, one key comparison per ply. Two threads share the games.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "explorer/next_moves.h"

namespace sorvi {

// nullopt when the .idx or the .kif cannot be read, or when `cancel` was set meanwhile.
// Games without a move record (a short .kif), with a handicap outside the table or with
// slots that cannot be played end there without a word.
std::optional<NextMoveTable> ScanNextMoves(const std::string& idxPath, const ExplorerQuery& query,
                                           const std::atomic<bool>* cancel = nullptr);

}  // namespace sorvi
