// Shift-JIS text routines shared by the whole program: fixed-width fields, padding,
// trimming and the thinking-time text of the KIF format.
//
// Every text is a byte string in Shift-JIS (code page 932); lengths and widths count
// bytes, a full-width character being two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorvi {

// Decimal text of number left-padded with '0' to width; a longer text keeps its first
// width characters (ZeroPad(1234, 3) == "123").
std::string ZeroPad(long long number, int width);

// The bytes of a fixed field as text: at most the first 1000 bytes, ending at the first NUL.
inline constexpr std::size_t kMaxBufferText = 1000;
std::string BufferToText(std::span<const char> buffer);
std::string BufferToText(std::span<const std::uint8_t> buffer);

// Fills a fixed, NUL-padded field with text, cut so that the field never ends in half a
// double-byte character (lead bytes as IsLeadByte counts them; a lead byte that ends the
// text is not copied). Returns the number of text bytes copied.
std::size_t TextToField(std::string_view text, std::span<char> field);
std::size_t TextToField(std::string_view text, std::span<std::uint8_t> field);

// True for the first byte of a double-byte character: 0x81..0x9F and 0xE0..0xFC.
// Half-width katakana (0xA1..0xDF) and the unassigned 0x80, 0xA0, 0xFD..0xFF are single
// bytes. Every routine that cuts or walks Shift-JIS text counts characters by this test.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True when the first length bytes of text end exactly after a whole character
// (a length beyond the text is judged on the whole text).
bool EndsOnCharBoundary(std::string_view text, std::size_t length);

// ASCII capitals made small; double-byte characters (whose trail byte may fall in
// 'A'..'Z') stay as they are.
std::string LowerAscii(std::string_view sjis);

// Removes leading and trailing bytes up to 0x20 (half-width spaces and control codes).
std::string Trim(std::string_view text);
// The same without a copy: the part of text that Trim keeps.
std::string_view TrimView(std::string_view text);

// Trims, then removes every half-width space and every full-width space "　".
std::string RemoveSpaces(std::string_view text);

// Trims, then removes "　" repeatedly from the start and from the end.
std::string TrimFullWidth(std::string_view text);

// The text after a leading side mark ▲ △ ▼ ▽; an empty text when there is no mark.
std::string StripSideMark(std::string_view text);

// "(" + move minutes "%2d" + ":" + seconds "%02d" + "/" + total "HH:MM:SS" + ")",
// e.g. KifTimeText(65, 3725) == "( 1:05/01:02:05)".
std::string KifTimeText(int moveSeconds, int totalSeconds);

}  // namespace sorvi
