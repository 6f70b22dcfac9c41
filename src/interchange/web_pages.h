// The HTML record pages: a template whose markers become the move table (%KIF, %KIF2,
// %E_KIF), the time used by each side (%TIME_S, %TIME_G, %E_TIME_S, %E_TIME_G), the
// note on unrecorded times (%NOTIME), the result (%KEKKA, %E_KEKKA) and the time of the
// update (%UPDATE). Lines are Shift-JIS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/web_game.h"

namespace sorvi {

// The page's lines. The moves come from the full move list. `now` is "hh:mm".
std::vector<std::string> RecordPageLines(const std::vector<std::string>& templateLines,
                                         const WebGame& game, bool useTime, std::string_view now);

}  // namespace sorvi
