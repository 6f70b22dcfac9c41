// Fixed-width Shift-JIS text fields of the database records: NUL-padded, never ending
// in half a double-byte character.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sorvi {

// Lead bytes of a double-byte character as the record files count them.
constexpr bool IsFieldLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || c >= 0xE0; }

// The length of the longest prefix of `text` of at most `width` bytes that ends on a
// character boundary.
std::size_t CutLength(std::string_view text, std::size_t width);

// The bytes up to the first NUL, or the whole field when there is none.
std::string FieldText(std::span<const char> field);

// Zero-fills the field, then copies as much of `text` as fits whole.
void StoreFieldText(std::span<char> field, std::string_view text);

// Byte offset of the first occurrence of `word` in `text` that starts on a character
// boundary, or npos.
std::size_t FindOnCharBoundary(std::string_view text, std::string_view word);

// Removes half-width and full-width spaces (and control characters) at both ends.
std::string TrimSpaces(std::string_view text);

}  // namespace sorvi
