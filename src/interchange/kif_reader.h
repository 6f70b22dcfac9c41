// The KIF layout (also used for Todai files): header keys, one numbered move per line
// with its origin in parentheses and its time, comments on "*" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/converted_game.h"

namespace sorvi {

inline constexpr std::size_t kHeaderScanLines = 50;

// One move line: a MoveCode ("7776 "), an EndCode ("end:0"), "0000 " for a move that
// cannot be read, or an empty text for a line that is not a move.
std::string ReadKifMoveLine(std::string_view line, std::string_view previousCode);

// Converts the lines of a KIF or Todai file. `now` is the default start date-time.
ConvertedGame ConvertKif(const std::vector<std::string>& lines, const std::string& now);

// Reads a "*" comment starting at lines[i] (and the "*" lines after it); advances i past
// them. The text is joined without separators and cut to 256 bytes.
std::string ReadCommentLines(const std::vector<std::string>& lines, std::size_t& i,
                             bool skipDiagramNotes = false);
// Adds a comment to an entry, after any text it already has (cut to 256 bytes).
void AddComment(ConvertedGame& game, int entry, const std::string& text);

}  // namespace sorvi
