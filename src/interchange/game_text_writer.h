// The readable game text of the game on display: date, names, tournament, opening and
// handicap, the moves six to a line, and the result. Lines are Shift-JIS without line
// ends.
#pragma once

#include <string>
#include <vector>

#include "interchange/writer_header.h"
#include "model/kif_data.h"

namespace sorvi {

// moveList holds the game's move texts as the main window lists them ("001  ▲７六歩"),
// one per move; a result line after them is not read.
std::vector<std::string> GameTextLines(const TKifData& game,
                                       const std::vector<std::string>& moveList,
                                       const WriterHeader& header);

}  // namespace sorvi
