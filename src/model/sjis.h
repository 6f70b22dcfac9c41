// Conversion between the Shift-JIS (code page 932) bytes that the program keeps
// everywhere and the UTF-8 of the window system and the file system.
//
// This is the only place that converts; everything else handles Shift-JIS bytes.
// All functions are safe to call from several threads at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvi {

// Never fails: a byte sequence that is not CP932 (0x80, 0xA0, 0xFD..0xFF, an unassigned
// pair or a lead byte cut off at the end) becomes U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// nullopt when the UTF-8 is malformed or a character has no CP932 form. The JIS-style
// code points (U+301C WAVE DASH, U+2212 MINUS SIGN, ...) are accepted as well as the
// Microsoft ones, so text typed on any platform round-trips.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// As Utf8ToSjis, but each unmappable character or malformed sequence becomes '?'.
std::string Utf8ToSjisLossy(std::string_view utf8);

// The same for UTF-8 literals (u8"..."), which windows and tools write for their own
// texts: char8_t keeps them apart from the logic's Shift-JIS std::string.
// The bytes of a UTF-8 literal as the std::string the file system and the terminal take.
inline std::string Utf8Bytes(std::u8string_view utf8) {
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}
inline std::optional<std::string> Utf8ToSjis(std::u8string_view utf8) {
  return Utf8ToSjis(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
inline std::string Utf8ToSjisLossy(std::u8string_view utf8) {
  return Utf8ToSjisLossy(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
inline std::string Utf8ToSjisLossy(const char8_t* utf8) {
  return Utf8ToSjisLossy(std::u8string_view(utf8));
}

}  // namespace sorvi
