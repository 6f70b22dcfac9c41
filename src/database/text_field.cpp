/*
 * Both functions walk Shift-JIS text from its start, stepping two bytes at a lead byte and one
 * otherwise, so only real character starts are visited.
 */
#include "database/text_field.h"

#include <algorithm>

#include "model/text_helpers.h"

namespace sorvi {

std::size_t CutLength(std::string_view text, std::size_t width) {
  const std::size_t limit = std::min(text.size(), width);
  std::size_t pos = 0;
  while (pos < limit) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
    // A lead byte in the last allowed position is left out: one ASCII byte followed by a two-byte
    // character, cut to width 2, gives 1.
    if (pos + step > limit) break;
    pos += step;
  }
  return pos;
}

std::size_t FindOnCharBoundary(std::string_view text, std::string_view word) {
  if (word.empty()) return std::string_view::npos;
  std::size_t pos = 0;
  while (pos + word.size() <= text.size()) {
    if (text.compare(pos, word.size(), word) == 0) return pos;
    pos += IsLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
  }
  return std::string_view::npos;
}

}  // namespace sorvi
