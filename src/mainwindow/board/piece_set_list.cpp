/*
 * Reads, writes and searches the piece-set list. Each line is cut into four 20-byte columns
 * trimmed of spaces and tabs; FormatPieceSetLine does the reverse, padding each column without
 * splitting a two-byte Shift-JIS character. FileFor picks a set's file for a layout, falling back
 * to renaming another column's file. InitialPieceSetSelection finds the line naming the current
 * piece file, and LargeLayoutAvailable checks for a large set plus a large board and stand pair.
 */
#include "mainwindow/board/piece_set_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "mainwindow/board/artwork_files.h"

namespace sorvi {

namespace {

constexpr std::size_t kColumnWidth = 20;

// Trimmed text of one column; a column starting past the line end, or all blank, gives an empty
// string. Example: a 30-byte line gives column 1 from bytes 20..29 and an empty column 2.
std::string Column(std::string_view line, std::size_t index) {
  const std::size_t start = index * kColumnWidth;
  if (start >= line.size()) return {};
  std::string_view field = line.substr(start, kColumnWidth);
  const auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
  const auto first = std::find_if(field.begin(), field.end(), notSpace);
  // base() points one past the last non-blank byte; on an all-blank field first is end and last is
  // begin, so the check below returns empty.
  const auto last = std::find_if(field.rbegin(), field.rend(), notSpace).base();
  if (first >= last) return {};
  return std::string(first, last);
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Pads or cuts a Shift-JIS text to the column width without splitting a character.
std::string FixedColumn(std::string_view text) {
  std::size_t used = 0;
  while (used < text.size()) {
    const auto b = static_cast<unsigned char>(text[used]);
    // Shift-JIS lead bytes 0x81..0x9F and 0xE0 and above start a two-byte character.
    const bool lead = (b >= 0x81 && b <= 0x9F) || b >= 0xE0;
    const std::size_t len = lead ? 2 : 1;
    // Example: 19 single bytes followed by a two-byte character keep only the 19 bytes, then one
    // space pads the column to 20.
    if (used + len > kColumnWidth) break;
    used += len;
  }
  std::string out(text.substr(0, used));
  out.resize(kColumnWidth, ' ');
  return out;
}

}  // namespace

std::string PieceSetEntry::FileFor(LayoutSize layout) const {
  const std::string& own = layout == LayoutSize::kLarge      ? largeFile
                           : layout == LayoutSize::kStandard ? standardFile
                                                             : smallFile;
  if (!own.empty()) return own;
  // Fallback order is standard, small, large; the first column that PieceFileForLayout can rename
  // wins, else the result is empty.
  for (const std::string* other : {&standardFile, &smallFile, &largeFile}) {
    if (other->empty()) continue;
    if (auto renamed = PieceFileForLayout(*other, layout)) return *renamed;
  }
  return {};
}

PieceSetList ParsePieceSetList(std::string_view text) {
  PieceSetList list;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Strips the carriage return of CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    PieceSetEntry entry{Column(line, 0), Column(line, 1), Column(line, 2), Column(line, 3)};
    // A line whose name, small and standard columns are all empty is skipped even if its large
    // column is filled.
    if (entry.name.empty() && entry.smallFile.empty() && entry.standardFile.empty()) continue;
    list.push_back(std::move(entry));
  }
  return list;
}

PieceSetList ReadPieceSetList(const std::filesystem::path& programFolder) {
  const auto path = FindProgramFile(programFolder, kPieceSetListFile);
  if (!path) return {};
  // Binary mode keeps the bytes unchanged, so column offsets count the file's own bytes.
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePieceSetList(text.str());
}

std::string FormatPieceSetLine(const PieceSetEntry& entry) {
  std::string line = FixedColumn(entry.name) + FixedColumn(entry.smallFile) +
                     FixedColumn(entry.standardFile) + FixedColumn(entry.largeFile);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int InitialPieceSetSelection(const PieceSetList& list, std::string_view currentKoma) {
  if (currentKoma.empty()) return 0;
  const std::string wanted = Upper(currentKoma);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const PieceSetEntry& e = list[i];
    // The columns are joined with spaces and upper-cased, so the search matches any column and
    // ignores ASCII case; the first matching line wins.
    const std::string text =
        Upper(e.name + " " + e.smallFile + " " + e.standardFile + " " + e.largeFile);
    if (text.find(wanted) != std::string::npos) return static_cast<int>(i);
  }
  return 0;
}

bool LargeLayoutAvailable(const PieceSetList& list,
                          const std::function<bool(const std::string&)>& fileExists) {
  const bool anyLargeSet = std::any_of(list.begin(), list.end(),
                                       [](const PieceSetEntry& e) { return !e.largeFile.empty(); });
  if (!anyLargeSet) return false;
  // Either board-and-stand pair is enough.
  return (fileExists("Ban1e.bmp") && fileExists("Dai1e.bmp")) ||
         (fileExists("Ban3e.bmp") && fileExists("Dai3e.bmp"));
}

}  // namespace sorvi
