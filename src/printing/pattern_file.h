// One position pattern file: three Shift-JIS lines ending in CR LF (a number, the title,
// the 178-character position text), and the 210-byte record the pattern list keeps of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi {

inline constexpr std::string_view kPatternExtension = ".pat";
inline constexpr std::string_view kPatternNumber = "99";  // the number every saved file has

// Record layout: 2 number bytes, 30 title bytes, then the position text; the same layout
// as the position text's 32-byte prefix, so the record is itself a position text.
inline constexpr std::size_t kPatternNumberWidth = 2;
inline constexpr std::size_t kPatternTitleWidth = 30;
inline constexpr std::size_t kPatternRecordSize = 210;

// Larger files are not patterns; they are listed unread rather than loaded into memory.
inline constexpr std::uintmax_t kMaxPatternFileSize = 4096;

enum class PatternDamage {
  kNone,
  kUnreadable,    // missing, unreadable or far too large
  kNoPosition,    // no third line, or an empty one
  kBadCharacter,  // a character outside the position text codes
};

// The record of a file's lines: the last two characters of "00" + line 1, line 2 and
// line 3 each padded with spaces and cut to their widths. Short lines read as empty
// squares and empty hands.
std::string PatternRecordOf(const std::vector<std::string>& lines);

// Whether a position text after its prefix (padded as in the record) holds only the
// characters its slots take: pieces "0".."8" and "A".."H", owners "0".."2", hand counts
// "0".."9" and "A".."I", spaces anywhere.
bool IsReadablePositionBody(std::string_view body);

struct PatternFile {
  std::string record;  // empty when the file could not be read
  PatternDamage damage = PatternDamage::kNone;
};

// Reads a pattern file (a file-system path) and judges whether it can be loaded.
PatternFile ReadPatternFile(const std::string& path);

// Writes "99", title and the 178-character position text beside `path` and renames it
// into place. False when the text is not a whole readable position or writing failed.
bool WritePatternFile(const std::string& path, const std::string& title, std::string_view positionBody);

}  // namespace sorvi
