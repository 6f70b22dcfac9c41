// Loading a text record into lines of Shift-JIS text (KifCvBox1).
//
// Records come in Shift-JIS, or in UTF-8 from newer programs (often .kifu / .ki2u,
// sometimes with a byte-order mark). UTF-8 is converted; a character that has no
// Shift-JIS form becomes the visible stand-in "〓" and is counted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi {

struct TextLines {
  std::vector<std::string> lines;
  bool wasUtf8 = false;
  int replacedChars = 0;  // characters that had no Shift-JIS form
};

// Splits at CR, LF or CR LF. A final line break gives no extra empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Shift-JIS bytes, or UTF-8 (recognised by a byte-order mark, by `assumeUtf8`, or by
// being valid UTF-8 with at least one multi-byte character) converted to Shift-JIS.
TextLines DecodeRecordText(std::string_view bytes, bool assumeUtf8);

// True for the extensions of the UTF-8 record files (.kifu, .ki2u), in any case.
bool IsUtf8RecordExtension(const std::string& path);

// nullopt when the file cannot be read.
std::optional<TextLines> LoadTextLines(const std::string& path);

}  // namespace sorvi
