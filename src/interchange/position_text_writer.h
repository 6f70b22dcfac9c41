// The position text of the position on display: names, the board in standard
// characters (with hand lines) or in the program's external characters (hands drawn
// beside the board), the move number and the side to move. Lines are Shift-JIS.
#pragma once

#include <string>
#include <vector>

#include "interchange/writer_header.h"
#include "model/kif_data.h"

namespace sorvi {

struct PositionTextRequest {
  // A stored game is shown: its names, its move number and its side to move are written.
  // Otherwise (position editing) the name lines stay empty, the move line reads 0 and
  // `sideText` is written.
  bool databaseGame = false;
  bool externalCharacters = false;
  std::string sideText;
};

std::vector<std::string> PositionTextLines(const TKifData& game, const WriterHeader& header,
                                           const PositionTextRequest& request);

}  // namespace sorvi
