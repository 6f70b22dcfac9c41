/*
 * Fills the opening table from Senkei.dat: LoadOpeningTable reads the lines, and FillOpeningTable
 * resets the table and parses each of the first 100 lines with ParseOpeningLine. A good line's
 * entry goes into the slot of its line index, with a choice-list position that counts good lines
 * only. The lookups pass the table's entries to the shared named-entry searches.
 */
#include "database/master_openings.h"

#include <algorithm>
#include <optional>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Entry for one line, or the reason it is left out; an unnamed line gives neither.
struct OpeningLine {
  std::optional<NamedEntry> entry;
  std::optional<BadLineReason> fault;
};

// Taken by value because the code columns are rewritten: when the line is longer than three bytes,
// spaces in its first three bytes become '0', so "  7 name" parses "007" as 7.
OpeningLine ParseOpeningLine(std::string text) {
  if (text.size() > 3) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (text[i] == ' ') text[i] = '0';
    }
  }
  const std::string field = ColumnText(text, 4, kMasterNameBytes);
  // A blank name skips the line with no fault; a non-blank field needs at least five bytes, so
  // text[3] below is in range.
  if (RemoveSpaces(field).empty()) return {};
  const std::optional<int> code = ParseMasterNumber(text.substr(0, 3));
  // A fourth digit means a code wider than its columns.
  if (text[3] >= '0' && text[3] <= '9') return {std::nullopt, BadLineReason::kOutOfRange};
  if (!code || text[3] != ' ') return {std::nullopt, BadLineReason::kNotANumber};
  if (*code < 0 || *code > kMaxOpeningCode) return {std::nullopt, BadLineReason::kOutOfRange};
  // Position 0 is a placeholder that FillOpeningTable replaces.
  return {NamedEntry{static_cast<std::uint16_t>(*code), 0, Trim(field)}, std::nullopt};
}

}  // namespace

std::vector<BadLine> FillOpeningTable(const std::vector<std::string>& lines, OpeningTable& table) {
  table = OpeningTable{};
  std::vector<BadLine> bad;
  int named = 0;
  // Only the first 100 lines have entries; the rest of a longer file is not read.
  const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(kOpeningSlots));
  for (std::size_t i = 0; i < count; ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    OpeningLine parsed = ParseOpeningLine(lines[i]);
    if (!parsed.entry && !parsed.fault) continue;
    if (parsed.fault) {
      bad.push_back({lineNumber, *parsed.fault});
      continue;
    }
    parsed.entry->position = ++named;
    table.entries[i] = std::move(*parsed.entry);
  }
  return bad;
}

MasterLoadReport LoadOpeningTable(const std::string& datFolder, OpeningTable& table,
                                  UserMessages& messages) {
  MasterLoadReport report;
  const std::optional<std::vector<std::string>> lines =
      ReadTextLines(MasterFilePath(datFolder, kOpeningFileName));
  if (!lines) {
    // The table is reset here too, and fileRead stays false with no bad lines.
    table = OpeningTable{};
    messages.Show(MessageKind::kWarning, "\r戦型名データが読めません。");
    return report;
  }
  report.fileRead = true;
  report.badLines = FillOpeningTable(*lines, table);
  ReportBadLines(kOpeningFileName, report.badLines, messages);
  return report;
}

std::string OpeningName(const OpeningTable& table, int code) {
  // Code 0 gives 30 spaces without a lookup, so a code-0 entry's name is never shown here.
  if (code == 0) return std::string(kOpeningNameWidth, ' ');
  return NameOrNumber(FindNamedCode(table.entries, code), code, kOpeningNameWidth);
}

int OpeningCodeByName(const OpeningTable& table, std::string_view name) {
  return NamedCodeOfName(table.entries, name);
}

int OpeningCodeAt(const OpeningTable& table, int position) {
  return NamedCodeAt(table.entries, position);
}

int OpeningPosition(const OpeningTable& table, int code) {
  return NamedPosition(table.entries, code);
}

}  // namespace sorvi
