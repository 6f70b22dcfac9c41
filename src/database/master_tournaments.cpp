#include "database/master_tournaments.h"

#include <algorithm>
#include <optional>
#include <span>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Reading state of the second pass.
struct TournamentReader {
  TournamentTable& table;
  std::vector<BadLine>& bad;
  int slot = 0;   // next main slot
  int named = 0;  // named main entries so far
  int parent = 0;
  int sub = 0;  // "++" lines under the parent so far
  int namedSub = 0;

  void Reject(int lineNumber, BadLineReason reason) {
    bad.push_back({lineNumber, reason});
    parent = 0;  // its sub-entries must not join the tournament above
  }

  void MainLine(int lineNumber, std::string_view text) {
    const std::optional<int> code = ParseMasterNumber(text.substr(0, 2));
    // A digit leads the line, so a code that converts is never negative.
    if (!code) return Reject(lineNumber, BadLineReason::kNotANumber);
    if (slot >= kTournamentSlots) return Reject(lineNumber, BadLineReason::kTooManyEntries);
    const std::string field = ColumnText(text, 3, kMasterNameBytes);
    if (!RemoveSpaces(field).empty()) {
      table.main[static_cast<std::size_t>(slot)] = {static_cast<std::uint16_t>(*code), ++named,
                                                    Trim(field)};
    }
    ++slot;
    parent = *code;
    sub = 0;
    namedSub = 0;
  }

  // Lines the file may hold and the table has no room for are left out without a word:
  // an eleventh "++" line, one under code 0 (or under no tournament line), a sub-code
  // above 10. Only a sub-code that does not convert is reported.
  void SubLine(int lineNumber, std::string_view text) {
    const int j = sub++;
    if (parent < 1 || parent > kMaxTournamentCode || j >= kSubEntriesPerTournament) return;
    const std::string field = ColumnText(text, 5, kMasterNameBytes);
    if (RemoveSpaces(field).empty()) return;
    const std::optional<int> subCode = ParseMasterNumber(text.substr(2, 2));
    if (!subCode) return bad.push_back({lineNumber, BadLineReason::kNotANumber});
    if (*subCode < 0) return bad.push_back({lineNumber, BadLineReason::kOutOfRange});
    if (*subCode > kSubEntriesPerTournament) return;
    table.subs[static_cast<std::size_t>(parent)][static_cast<std::size_t>(j)] = {
        static_cast<std::uint16_t>(*subCode), ++namedSub, Trim(field)};
  }
};

std::span<const NamedEntry> SubsOf(const TournamentTable& table, int code) {
  if (code < 1 || code > kMaxTournamentCode) return {};
  return table.subs[static_cast<std::size_t>(code)];
}

}  // namespace

std::vector<BadLine> FillTournamentTable(const std::vector<std::string>& lines,
                                         TournamentTable& table) {
  table = TournamentTable{};
  std::vector<BadLine> bad;
  TournamentReader reader{table, bad};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    std::string text = lines[i];
    if (Trim(text).empty()) continue;
    // A leading space of a one-digit code reads as '0'; only 23 bytes are kept then.
    if (text[0] == ' ') text = "0" + text.substr(1, 22);
    if (text[0] >= '0' && text[0] <= '9') {
      reader.MainLine(lineNumber, text);
    } else if (text.starts_with("++")) {
      reader.SubLine(lineNumber, text);
    }
  }
  return bad;
}

MasterLoadReport LoadTournamentTable(const std::string& datFolder, TournamentTable& table,
                                     UserMessages& messages) {
  MasterLoadReport report;
  const std::optional<std::vector<std::string>> lines =
      ReadTextLines(MasterFilePath(datFolder, kTournamentFileName));
  if (!lines) {
    table = TournamentTable{};
    messages.Show(MessageKind::kWarning, "\r棋戦名データが読めません。");
    return report;
  }
  report.fileRead = true;
  report.badLines = FillTournamentTable(*lines, table);
  ReportBadLines(kTournamentFileName, report.badLines, messages);
  return report;
}

std::string TournamentName(const TournamentTable& table, int code) {
  if (code == 0) return std::string(kTournamentNameWidth, ' ');
  return NameOrNumber(FindNamedCode(table.main, code), code, kTournamentNameWidth);
}

std::string SubTournamentName(const TournamentTable& table, int code, int subCode) {
  if (code == 0 || subCode == 0) return std::string(kTournamentNameWidth, ' ');
  return NameOrNumber(FindNamedCode(SubsOf(table, code), subCode), subCode, kTournamentNameWidth);
}

int TournamentCodeByName(const TournamentTable& table, std::string_view name) {
  return NamedCodeOfName(table.main, name);
}

int SubTournamentCodeByName(const TournamentTable& table, int code, std::string_view name) {
  return NamedCodeOfName(SubsOf(table, code), name);
}

int TournamentCodeAt(const TournamentTable& table, int position) {
  return NamedCodeAt(table.main, position);
}

int TournamentPosition(const TournamentTable& table, int code) {
  return NamedPosition(table.main, code);
}

int SubTournamentCodeAt(const TournamentTable& table, int code, int position) {
  return NamedCodeAt(SubsOf(table, code), position);
}

int SubTournamentPosition(const TournamentTable& table, int code, int subCode) {
  return NamedPosition(SubsOf(table, code), subCode);
}

}  // namespace sorvi
