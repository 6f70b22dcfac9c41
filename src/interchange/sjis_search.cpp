/*
 * Searches and cuts Shift-JIS byte strings only at character boundaries. Each step is one or two
 * bytes as IsLeadByte decides, so no match or cut splits a two-byte character.
 */
#include "interchange/sjis_search.h"

#include "model/text_helpers.h"

namespace sorvi {

std::size_t SjisCharLength(std::string_view text, std::size_t i) {
  // A lead byte in the last place counts as one byte, so callers never step past the end.
  return IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

std::size_t SjisFind(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  const std::size_t size = text.size();
  for (std::size_t i = from; i < size;) {
    // The first byte alone rules out most places, without building a substring.
    if (text[i] == needle[0] && text.substr(i, needle.size()) == needle) return i;
    i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < size ? 2 : 1;
  }
  return std::string_view::npos;
}

std::string_view CutAtBoundary(std::string_view text, std::size_t n) {
  if (n >= text.size()) return text;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t len = SjisCharLength(text, i);
    // With n = 3 over two two-byte characters the cut stops at 2, because the second character
    // would end at byte 4.
    if (i + len > n) break;
    i += len;
  }
  return text.substr(0, i);
}

std::string ValueAt(std::string_view line, std::size_t from, std::size_t length) {
  // Position 0 and any position past the end give an empty string.
  if (from == 0 || from > line.size()) return {};
  return std::string(CutAtBoundary(line.substr(from - 1), length));
}

std::string_view RestAfter(std::string_view line, std::size_t at, std::string_view key) {
  if (at == std::string_view::npos || at + key.size() > line.size()) return {};
  return line.substr(at + key.size());
}

}  // namespace sorvi
