#include "database/text_field.h"

#include <algorithm>

namespace sorvi {

namespace {
constexpr std::string_view kFullWidthSpace = "\x81\x40";
}

std::size_t CutLength(std::string_view text, std::size_t width) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t step = IsFieldLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
    if (pos + step > width) break;
    pos += step;
  }
  return std::min(pos, text.size());
}

std::string FieldText(std::span<const char> field) {
  const auto end = std::find(field.begin(), field.end(), '\0');
  return std::string(field.begin(), end);
}

void StoreFieldText(std::span<char> field, std::string_view text) {
  std::fill(field.begin(), field.end(), '\0');
  const std::size_t n = CutLength(text, field.size());
  std::copy_n(text.begin(), n, field.begin());
}

std::size_t FindOnCharBoundary(std::string_view text, std::string_view word) {
  if (word.empty()) return std::string_view::npos;
  std::size_t pos = 0;
  while (pos + word.size() <= text.size()) {
    if (text.compare(pos, word.size(), word) == 0) return pos;
    pos += IsFieldLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
  }
  return std::string_view::npos;
}

std::string TrimSpaces(std::string_view text) {
  for (;;) {
    if (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
      text.remove_prefix(1);
    } else if (text.starts_with(kFullWidthSpace)) {
      text.remove_prefix(2);
    } else {
      break;
    }
  }
  for (;;) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
      text.remove_suffix(1);
    } else if (text.size() >= 2 && text.ends_with(kFullWidthSpace) &&
               CutLength(text, text.size() - 2) == text.size() - 2) {
      text.remove_suffix(2);
    } else {
      break;
    }
  }
  return std::string(text);
}

}  // namespace sorvi
