// Searching Shift-JIS text character by character, so that a needle never matches
// across the trail byte of one character and the lead byte of the next.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvi {

// Byte offset of the first match of needle starting on a character boundary at or after
// `from` (a byte offset on a boundary); npos when none.
std::size_t SjisFind(std::string_view text, std::string_view needle, std::size_t from = 0);
inline bool SjisContains(std::string_view text, std::string_view needle) {
  return SjisFind(text, needle) != std::string_view::npos;
}
// Byte length of the character at offset i (1 or 2; 1 for a lead byte cut off at the end).
std::size_t SjisCharLength(std::string_view text, std::size_t i);
// The first at most n bytes, one less when the n-th byte would be a lead byte.
std::string_view CutAtBoundary(std::string_view text, std::size_t n);
// At most `length` bytes from the 1-based byte position `from`, cut at a character boundary.
std::string ValueAt(std::string_view line, std::size_t from, std::size_t length);
// The rest of the line after a key found at offset `at`.
std::string_view RestAfter(std::string_view line, std::size_t at, std::string_view key);

}  // namespace sorvi
