// Tagged files: the converted form itself ("##", "#:", "S:", ... "K:"), any number of
// games to a file.
#pragma once

#include <string>
#include <vector>

#include "interchange/converted_game.h"

namespace sorvi {

struct TaggedGameLines {
  std::size_t firstLine = 0;  // 0-based line of its "#:" line in the file
  std::vector<std::string> lines;
};

// Each game: its "#:" line and the lines after it, up to the next "#:" or "##" line.
// The second form moves the lines instead of copying them.
std::vector<TaggedGameLines> SplitTaggedGames(const std::vector<std::string>& lines);
std::vector<TaggedGameLines> SplitTaggedGames(std::vector<std::string>&& lines);

// Reads the header tags of one game; the lines themselves become the converted lines.
ConvertedGame ParseTaggedGame(std::vector<std::string> lines, const std::string& now);

// A tagged "S:" / "G:" value: the trimmed 30 bytes, cut before a "/", "(" or blank that
// stands at the third byte or later.
std::string TaggedName(std::string_view value);
// A tagged "N:" / "U:" value; a two-digit year up to "30" is 20xx, others 19xx.
std::string TaggedDate(std::string_view value, const std::string& now);

}  // namespace sorvi
