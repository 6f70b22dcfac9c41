// The numbered line of a game in the text and printed lists: a prefix with the game's
// 1-based list index, then the row text without its leading space, cut to 120 bytes.
#pragma once

#include <cstddef>
#include <string>

namespace sorvi {

inline constexpr std::size_t kListedLineBytes = 120;

// prefix + "%<width>d " + row from its second byte, at most kListedLineBytes of it.
std::string NumberedListLine(const std::string& prefix, int width, std::size_t listIndex,
                             const std::string& row);

}  // namespace sorvi
