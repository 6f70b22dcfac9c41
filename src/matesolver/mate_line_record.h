// A found mate line played out on a record of its own, for drawing it move by move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/kif_data.h"

namespace sorvi {

// The record of start with the first `plies` codes of the line played, the attacker of
// target's king moving first, and the current move on the last one played (0: none).
// A code that does not fit ends the line.
std::unique_ptr<TKifData> MateLineRecord(const Position& start, int target,
                                         const std::vector<std::string>& codes, int plies);

}  // namespace sorvi
