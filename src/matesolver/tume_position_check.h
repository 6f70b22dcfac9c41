// What keeps a position from a mate search besides the target king's own checks: shapes
// the rules never allow and boards the library cannot read.
#pragma once

#include <optional>
#include <string>

#include "model/position.h"

namespace sorvi {

// The warning (Shift-JIS) for a position that is not searched for a mate of target's
// king; nothing when it may be searched. Looks at the board only: the attacker's king
// standing twice, a pawn, lance or knight that can never move again, two unpromoted
// pawns of one side in a file.
std::optional<std::string> TumePositionRefusal(const Position& pos, int target);

}  // namespace sorvi
