/*
 * Parses Ksname.dat lines into PlayerLine values and builds a PlayerTable indexed by player number
 * plus a list of fixed-layout pick lines. FillPlayerTable resets the table, records faults with
 * 1-based line numbers and files each used line both by number and as a pick line; lookups go by
 * number, short name or pick-list position.
 */
#include "database/master_players.h"

#include <algorithm>

#include "database/text_field.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// The number follows the category byte and two 30-byte names (1 + 30 + 30), and the file line
// follows the 4-digit number.
constexpr std::size_t kPickNumberOffset = 61;
constexpr std::size_t kPickFileLineOffset = 65;

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::string ShortName(std::string_view kanji) {
  const std::string packed = RemoveSpaces(kanji);
  // Spaces are removed before the cut, so a typed name matches without the name's inner spaces.
  return packed.substr(0, CutLength(packed, kShortNameBytes));
}

std::string PickLine(const PlayerLine& player, int fileLine) {
  // 1 + 30 + 30 + 4 + 4 gives the 69-byte line; with the category first, sorting whole lines
  // groups by category before kana.
  return std::string(1, player.category) + PadToWidth(player.kana, kPlayerNameWidth) +
         PadToWidth(player.kanji, kPlayerNameWidth) + ZeroPad(player.number, 4) +
         ZeroPad(fileLine, 4);
}

PlayerLineParse Fault(BadLineReason reason) {
  PlayerLineParse parse;
  parse.fault = reason;
  return parse;
}

int PickNumberField(std::string_view line, std::size_t offset) {
  // A line too short for the field, or a field that does not convert, gives 0.
  if (line.size() < offset + 4) return 0;
  return ParseMasterNumber(line.substr(offset, 4)).value_or(0);
}

}  // namespace

PlayerLineParse ParsePlayerLine(std::string_view text) {
  if (IsBlank(text)) return {};
  // At least six bytes are needed so the bytes at offsets 3 and 4 can be read below.
  if (text.size() <= 5) return Fault(BadLineReason::kShortLine);
  const std::optional<int> number = ParseMasterNumber(Trim(text.substr(0, 3)));
  // A fourth digit means a number wider than its columns.
  if (text[3] >= '0' && text[3] <= '9') return Fault(BadLineReason::kOutOfRange);
  // The number needs a space right after its three columns.
  if (!number || text[3] != ' ') return Fault(BadLineReason::kNotANumber);
  if (*number < 1) return Fault(BadLineReason::kOutOfRange);
  const auto category = static_cast<unsigned char>(text[4]);
  // Any printable ASCII byte passes as a category, not only A..E.
  if (category <= 0x20 || category >= 0x7F) return Fault(BadLineReason::kBadCategory);

  PlayerLine line;
  line.number = *number;
  line.category = static_cast<char>(category);
  // The free mark at column 6 replaces both names with fixed padding, whatever the rest of the
  // line holds.
  if (text.substr(5).starts_with(kFreeSlotMark)) {
    line.free = true;
    line.kanji = "\x40" + std::string(kPlayerNameBytes - 1, ' ');
    line.kana = std::string(kPlayerNameBytes, ' ');
  } else {
    line.kanji = ColumnText(text, 6, kPlayerNameBytes);
    line.kana = ColumnText(text, 26, kPlayerNameBytes);
  }
  PlayerLineParse parse;
  parse.line = std::move(line);
  return parse;
}

std::vector<BadLine> FillPlayerTable(const std::vector<std::string>& lines, PlayerOrder order,
                                     PlayerTable& table) {
  // All 10,000 entries are reset first, so numbers absent from this file read as unused.
  table.entries.assign(kPlayerTableSize, PlayerEntry{});
  table.pickList.clear();
  std::vector<BadLine> bad;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    const PlayerLineParse parsed = ParsePlayerLine(lines[i]);
    if (parsed.fault) bad.push_back({lineNumber, *parsed.fault});
    // Free slots and blank lines add neither an entry nor a pick line; a faulty line is skipped
    // after being recorded.
    if (!parsed.line || parsed.line->free) continue;
    const PlayerLine& player = *parsed.line;
    // A number seen twice keeps the later line's names in the entry while both lines stay in the
    // pick list.
    PlayerEntry& entry = table.entries[static_cast<std::size_t>(player.number)];
    entry.number = static_cast<std::uint16_t>(player.number);
    entry.category = player.category;
    entry.kanji = player.kanji;
    entry.kana = player.kana;
    entry.shortName = ShortName(player.kanji);
    table.pickList.push_back(PickLine(player, lineNumber));
  }
  // kByRegistration keeps file order; kByName sorts whole lines, so category, then kana, then
  // kanji decide.
  if (order == PlayerOrder::kByName) std::stable_sort(table.pickList.begin(), table.pickList.end());
  return bad;
}

MasterLoadReport LoadPlayerTable(const std::string& datFolder, PlayerOrder order,
                                 PlayerTable& table, UserMessages& messages) {
  MasterLoadReport report;
  const std::optional<std::vector<std::string>> lines =
      ReadTextLines(MasterFilePath(datFolder, kPlayerFileName));
  if (!lines) {
    // Clears the table so nothing from an earlier load survives a failed read.
    FillPlayerTable({}, order, table);
    messages.Show(MessageKind::kWarning, "\r棋士名データが読めません。");
    return report;
  }
  report.fileRead = true;
  report.badLines = FillPlayerTable(*lines, order, table);
  ReportBadLines(kPlayerFileName, report.badLines, messages);
  return report;
}

std::string PlayerName(const PlayerTable& table, int number) {
  if (number == 0) return PadToWidth("(未登録)", kPlayerNameWidth);
  // Numbers outside 1..9999, unused entries and blank kanji fall through to the bracket form, e.g.
  // unregistered 1234 gives "[#1234]" padded to 30.
  if (number > 0 && number < kPlayerTableSize) {
    const PlayerEntry& entry = table.entries[static_cast<std::size_t>(number)];
    if (entry.IsUsed() && !IsBlank(entry.kanji)) return PadToWidth(entry.kanji, kPlayerNameWidth);
  }
  return PadToWidth("[#" + std::to_string(number) + "]", kPlayerNameWidth);
}

int PlayerNumberByName(const PlayerTable& table, std::string_view name) {
  if (name.empty()) return 0;
  for (int n = 1; n < kPlayerTableSize; ++n) {
    const PlayerEntry& entry = table.entries[static_cast<std::size_t>(n)];
    if (entry.IsUsed() && entry.shortName == name) return n;
  }
  return 0;
}

int PlayerRow(const PlayerTable& table, int number) {
  // Zero and negatives are refused up front, since PickLineNumber gives 0 for a malformed line.
  if (number <= 0) return 0;
  for (std::size_t i = 0; i < table.pickList.size(); ++i) {
    if (PickLineNumber(table.pickList[i]) == number) return static_cast<int>(i + 1);
  }
  return 0;
}

char PickLineCategory(std::string_view line) { return line.empty() ? ' ' : line[0]; }

std::string PickLineKana(std::string_view line) {
  // The start is clamped to the line's size, so a short or empty line yields a shorter or empty
  // string instead of throwing.
  return std::string(line.substr(std::min<std::size_t>(1, line.size()), kPlayerNameWidth));
}

std::string PickLineKanji(std::string_view line) {
  return std::string(line.substr(std::min<std::size_t>(31, line.size()), kPlayerNameWidth));
}

int PickLineNumber(std::string_view line) { return PickNumberField(line, kPickNumberOffset); }

int PickLineFileLine(std::string_view line) { return PickNumberField(line, kPickFileLineOffset); }

}  // namespace sorvi
