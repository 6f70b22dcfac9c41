// A search target written as SFEN ("board side hands [move]"), for scripts. Only the
// board and the hands are used; the board may hold any pieces, few or many, since only
// the pieces a target names are compared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "listsearch/position_search.h"

namespace sorvi {

struct SfenTargetResult {
  std::optional<PositionTarget> target;
  std::string error;  // what is wrong with the text, when refused
};

SfenTargetResult ParseSfenTarget(std::string_view text);

}  // namespace sorvi
