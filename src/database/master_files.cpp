/*
 * Reads and rewrites the master text files as whole byte strings: ReadFileBytes feeds
 * ReadTextLines and CopyFileBeside, and ReplaceWithBytes hands every write to ReplaceFileContents.
 * MasterFilePath locates each file and falls back to a case-insensitive scan of the folder, and
 * CheckDatFiles and ResolveDatFolder use it to pick the DAT folder. The column helpers and
 * ParseMasterNumber cut and convert the fixed-width fields of single lines, and BadLinesMessage
 * turns the lines a loader skipped into one warning.
 */
#include "database/master_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "database/database_files.h"
#include "database/text_field.h"
#include "model/path_case.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// Returns nullopt for a missing file, one that will not open, or a stream error during the read;
// an empty file gives an empty string, not nullopt.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// ReplaceFileContents takes unsigned bytes, so the string's chars are viewed as uint8_t through a
// span over the same buffer.
bool ReplaceWithBytes(const std::string& path, std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return ReplaceFileContents(path, std::span<const std::uint8_t>(data, bytes.size()));
}

// Text for the parenthesised part of BadLinesMessage; a value outside the enum gives an empty
// string.
std::string ReasonText(BadLineReason reason) {
  switch (reason) {
    case BadLineReason::kShortLine:
      return "行が短すぎます";
    case BadLineReason::kNotANumber:
      return "番号が数字ではありません";
    case BadLineReason::kBadCategory:
      return "分類の文字が正しくありません";
    case BadLineReason::kOutOfRange:
      return "番号が範囲外です";
    case BadLineReason::kTooManyEntries:
      return "登録数が上限を超えています";
  }
  return {};
}

}  // namespace

std::string MasterFilePath(const std::string& folder, std::string_view fileName) {
  // An empty folder means the current directory.
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  const fs::path exact = base / std::string(fileName);
  if (FileExists(exact.string())) return exact.string();
  // A folder that cannot be listed, or an error during the scan, ends the search quietly and the
  // exact path is returned even though it does not exist, so callers see a missing file rather
  // than an error.
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringPathCase(it->path().filename().string(), fileName) &&
        FileExists(it->path().string())) {
      return it->path().string();
    }
  }
  return exact.string();
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  const std::optional<std::string> read = ReadFileBytes(path);
  if (!read) return std::nullopt;
  const std::string& bytes = *read;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // An empty file gives an empty list, not nullopt.
  while (start < bytes.size()) {
    // Splits at either CR or LF, then swallows an LF right after a CR so CR LF counts once:
    // "a\r\nb\n" breaks at 1, skips to 3, breaks at 4, reaches start 5 = size and gives ["a","b"];
    // "a\n\nb" gives ["a","","b"].
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

// The last line gets CR LF too, and an empty list writes an empty file.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return ReplaceWithBytes(path, text);
}

bool CopyFileBeside(const std::string& from, const std::string& to) {
  const std::optional<std::string> bytes = ReadFileBytes(from);
  // A source that cannot be read fails before `to` is touched.
  return bytes && ReplaceWithBytes(to, *bytes);
}

bool CheckDatFiles(const std::string& folder, bool showMessage, UserMessages& messages) {
  std::string missing;
  // Each missing name is appended after a CR so the warning lists one name per line.
  for (std::string_view name : {kPlayerFileName, kTournamentFileName, kOpeningFileName}) {
    if (!FileExists(MasterFilePath(folder, name))) {
      missing += "\r";
      missing += name;
    }
  }
  if (missing.empty()) return true;
  if (showMessage) messages.Show(MessageKind::kWarning, "以下のファイルがありません！\r" + missing);
  return false;
}

std::string ResolveDatFolder(const std::string& datPath, const std::string& programFolder) {
  // The check runs against a recorder so a bad DAT path shows no warning; an empty path is not
  // checked, since MasterFilePath would read it as the current directory. The program folder is
  // returned without any check.
  RecordedMessages silent;
  if (!datPath.empty() && CheckDatFiles(datPath, false, silent)) return datPath;
  return programFolder;
}

std::string BadLinesMessage(std::string_view fileName, const std::vector<BadLine>& badLines) {
  if (badLines.empty()) return {};
  // Only the first bad line is named with its reason; the rest are only counted, so three bad
  // lines give the first one plus "ほかに 2 行".
  const BadLine& first = badLines.front();
  std::string text = "\r" + std::string(fileName) + " の " + std::to_string(first.lineNumber) +
                     "行目を読み飛ばしました。\r（" + ReasonText(first.reason) + "）";
  if (badLines.size() > 1) {
    text += "\rほかに " + std::to_string(badLines.size() - 1) + " 行を読み飛ばしました。";
  }
  return text;
}

void ReportBadLines(std::string_view fileName, const std::vector<BadLine>& badLines,
                    UserMessages& messages) {
  if (!badLines.empty()) messages.Show(MessageKind::kWarning, BadLinesMessage(fileName, badLines));
}

std::string ColumnText(std::string_view line, std::size_t offset, std::size_t width) {
  // An offset at or past the end of the line gives an empty field.
  if (offset >= line.size()) return {};
  const std::size_t end = std::min(line.size(), offset + width);
  std::string field(line.substr(offset, end - offset));
  // Walk whole characters from the start of the line to find where the field's own
  // characters begin and whether the last one runs past its end.
  std::size_t pos = 0;
  while (pos < offset) pos += IsLeadByte(static_cast<unsigned char>(line[pos])) ? 2 : 1;
  // The walk passes `offset` only when a double-byte character starts before it, so field[0] is
  // that character's trail byte and becomes a space. Example: "A" then a two-byte character,
  // offset 2: pos goes 0, 1, 3, and 3 > 2 blanks field[0].
  if (pos > offset) field[0] = ' ';
  while (pos < end) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(line[pos])) ? 2 : 1;
    // A character that starts inside the field but ends past `end` has its lead byte, the field's
    // last byte, replaced by a space.
    if (pos + step > end) field[pos - offset] = ' ';
    pos += step;
  }
  return field;
}

std::string PadToWidth(std::string_view text, std::size_t width) {
  // resize adds spaces only when the cut text is shorter than `width`.
  std::string out(text.substr(0, CutLength(text, width)));
  out.resize(width, ' ');
  return out;
}

std::optional<int> ParseMasterNumber(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  // At most nine digits keeps the value within int (999999999 at most), so the loop cannot
  // overflow; a lone "-" is empty here and rejected.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    // Blanks and '+' are refused; leading zeros are accepted, so "007" gives 7 and "-0" gives 0.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace sorvi
