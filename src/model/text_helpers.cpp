/*
 * Shift-JIS byte-string helpers: numbers padded with zeros, fixed NUL-padded fields read and
 * filled, half-width and full-width spaces trimmed, side marks stripped and KIF time text
 * formatted. Every routine that has to respect double-byte characters walks the text from its
 * start with IsLeadByte, because a trail byte alone cannot be told from a single-byte character.
 */
#include "model/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sorvi {
namespace {

constexpr std::string_view kFullWidthSpace = "　";

unsigned char ByteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// Byte length of the character that starts at i (a lead byte cut off at the end counts 1).
std::size_t CharLength(std::string_view text, std::size_t i) {
  // A lead byte as the last byte of the text counts 1, so a walk using this never steps past the
  // end.
  return IsLeadByte(ByteAt(text, i)) && i + 1 < text.size() ? 2 : 1;
}

std::size_t CopyToField(std::string_view text, char* field, std::size_t width) {
  // The whole field is zeroed first so the bytes after the text are NUL; when the copied text
  // fills the width exactly, no NUL follows it.
  std::memset(field, 0, width);
  const std::size_t limit = std::min(text.size(), width);
  std::size_t n = 0;
  while (n < limit) {
    const std::size_t step = IsLeadByte(ByteAt(text, n)) ? 2 : 1;
    // A double-byte character that would cross the limit is left out: with width 2 and text "a"
    // followed by a two-byte character, n stops at 1.
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(field, text.data(), n);
  return n;
}

}  // namespace

std::string ZeroPad(long long number, int width) {
  std::string digits = std::to_string(number);
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  // ZeroPad(7, 3) pads "7" to "007"; a negative width counts as 0 and gives an empty string.
  if (digits.size() < w) digits.insert(0, w - digits.size(), '0');
  digits.resize(w);
  return digits;
}

std::string BufferToText(std::span<const char> buffer) {
  const std::size_t limit = std::min(buffer.size(), kMaxBufferText);
  // A buffer with no NUL in its first 1000 bytes yields all of those bytes.
  const auto end = std::find(buffer.begin(), buffer.begin() + limit, '\0');
  return std::string(buffer.begin(), end);
}

std::string BufferToText(std::span<const std::uint8_t> buffer) {
  return BufferToText(
      std::span<const char>(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
}

std::size_t TextToField(std::string_view text, std::span<char> field) {
  return CopyToField(text, field.data(), field.size());
}

std::size_t TextToField(std::string_view text, std::span<std::uint8_t> field) {
  return CopyToField(text, reinterpret_cast<char*>(field.data()), field.size());
}

bool EndsOnCharBoundary(std::string_view text, std::size_t length) {
  length = std::min(length, text.size());
  std::size_t i = 0;
  while (i < length) i += IsLeadByte(ByteAt(text, i)) ? 2 : 1;
  // A lead byte at length - 1 makes i jump to length + 1, so the test fails: for "a" plus a
  // two-byte character, length 2 gives i = 3. A length of 0 is always true.
  return i == length;
}

std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  // Trimming byte by byte cannot cut a character, as Shift-JIS trail bytes are never 0x20 or
  // below; an all-blank text gives an empty view.
  std::size_t end = text.size();
  while (begin < end && ByteAt(text, begin) <= 0x20) ++begin;
  while (end > begin && ByteAt(text, end - 1) <= 0x20) --end;
  return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string RemoveSpaces(std::string_view text) {
  const std::string trimmed = Trim(text);
  const std::string_view t = trimmed;
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size();) {
    const std::size_t len = CharLength(t, i);
    const std::string_view ch = t.substr(i, len);
    if (ch != " " && ch != kFullWidthSpace) out += ch;
    i += len;
  }
  return out;
}

std::string TrimFullWidth(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view t = trimmed;
  while (t.starts_with(kFullWidthSpace)) t.remove_prefix(kFullWidthSpace.size());
  // From the end only a whole "　" counts, so walk the characters from the start: the
  // bytes 81 40 may also be the trail of one character followed by '@'.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < t.size();) {
    const std::size_t len = CharLength(t, i);
    i += len;
    if (t.substr(i - len, len) != kFullWidthSpace) keep = i;
  }
  return std::string(t.substr(0, keep));
}

// Only the first mark is stripped; a second mark after it stays in the text.
std::string StripSideMark(std::string_view text) {
  for (std::string_view mark : {"▲", "△", "▼", "▽"}) {
    if (text.starts_with(mark)) return std::string(text.substr(mark.size()));
  }
  return {};
}

std::string KifTimeText(int moveSeconds, int totalSeconds) {
  char buffer[64];
  // Minutes and hours are not wrapped: 6000 move seconds print as "100:00", widening the text
  // beyond its usual length.
  std::snprintf(buffer, sizeof buffer, "(%2d:%02d/%02d:%02d:%02d)", moveSeconds / 60,
                moveSeconds % 60, totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60);
  return buffer;
}

std::string LowerAscii(std::string_view sjis) {
  std::string out(sjis);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    // The byte after a lead byte is skipped, so a trail byte in 'A'..'Z' is never lowered; a lead
    // byte at the very end just ends the loop.
    if (IsLeadByte(b)) {
      ++i;
    } else if (b >= 'A' && b <= 'Z') {
      out[i] = static_cast<char>(b - 'A' + 'a');
    }
  }
  return out;
}

}  // namespace sorvi
