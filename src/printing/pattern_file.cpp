/*
 * Turns pattern files into the fixed 210-byte records the pattern list keeps, and writes new
 * pattern files. ReadPatternFile checks the file's size before reading it, builds the record from
 * the file's lines through PatternRecordOf, and then grades the damage: a missing or empty third
 * line, or a character outside the slot alphabets that IsReadablePositionBody checks.
 * WritePatternFile runs the same character check on the position text before anything is written.
 */
#include "printing/pattern_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "database/master_files.h"
#include "model/position.h"

namespace sorvi {

namespace {

// A space is allowed in every slot, so a padded short line passes as empty squares and empty
// hands.
constexpr std::string_view kPieceChars = " 012345678ABCDEFGH";
constexpr std::string_view kOwnerChars = " 012";
constexpr std::string_view kHandChars = " 0123456789ABCDEFGHI";

// Cuts first, then pads: "abc" at width 5 gives "abc  ", and an 8-byte text at width 5 keeps only
// its first 5 bytes.
std::string PaddedTo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

bool AllIn(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

// Missing lines read as empty. The number keeps its last two characters: "7" gives "07", "" gives
// "00" and "123" gives "23". The record is 2 + 30 + kPositionTextBody bytes long.
std::string PatternRecordOf(const std::vector<std::string>& lines) {
  const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  const std::string number = "00" + line(0);
  return number.substr(number.size() - kPatternNumberWidth) +
         PaddedTo(line(1), kPatternTitleWidth) + PaddedTo(line(2), kPositionTextBody);
}

bool IsReadablePositionBody(std::string_view body) {
  // The size is checked first so the three fixed-offset substrings below stay in range: 81 piece
  // codes, 81 owner codes, then the hand counts.
  if (body.size() != kPositionTextBody) return false;
  return AllIn(body.substr(0, 81), kPieceChars) && AllIn(body.substr(81, 81), kOwnerChars) &&
         AllIn(body.substr(162), kHandChars);
}

PatternFile ReadPatternFile(const std::string& path) {
  std::error_code ec;
  // Size is checked before reading, so an oversized file is never loaded. Any error leaves an
  // empty record.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPatternFileSize) return {{}, PatternDamage::kUnreadable};
  const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) return {{}, PatternDamage::kUnreadable};
  PatternFile file{PatternRecordOf(*lines), PatternDamage::kNone};
  // The raw third line is tested, because the record pads an empty line into spaces that would
  // pass the character check.
  if (lines->size() < 3 || (*lines)[2].empty()) {
    file.damage = PatternDamage::kNoPosition;
  } else if (!IsReadablePositionBody(std::string_view(file.record).substr(kPositionTextPrefix))) {
    file.damage = PatternDamage::kBadCharacter;
  }
  return file;
}

bool WritePatternFile(const std::string& path, const std::string& title, std::string_view positionBody) {
  // A body of the wrong length or with a foreign character returns false before the file is
  // touched.
  if (positionBody.size() != kPositionTextBody || !IsReadablePositionBody(positionBody)) return false;
  return WriteTextLines(path, {std::string(kPatternNumber), title, std::string(positionBody)});
}

}  // namespace sorvi
