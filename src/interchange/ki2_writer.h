// The KI2 file of a game: the KIF header keys (手合割 only in a handicap game), the moves as they are read aloud
// (▲７六歩 △同　角 ▲５八金右), six to a line without times, comments on "*" lines after
// the move they belong to, and the closing "まで" line. Lines are Shift-JIS without line
// ends.
#pragma once

#include <string>
#include <vector>

#include "interchange/writer_header.h"
#include "model/kif_data.h"

namespace sorvi {

// moveList holds the move texts as the main window lists them ("001  ▲７六歩").
std::vector<std::string> Ki2FileLines(const TKifData& game,
                                      const std::vector<std::string>& moveList,
                                      const WriterHeader& header, const CommentLookup& comments);

// Writes the file at fsPath (a file-system path); utf8 for a .ki2u file. False when it
// cannot be written.
bool WriteKi2File(const std::string& fsPath, const TKifData& game,
                  const std::vector<std::string>& moveList, const WriterHeader& header,
                  const CommentLookup& comments, bool utf8);

}  // namespace sorvi
