// The text files of the master data: Shift-JIS lines ending in CR LF, read as a raw line
// list and rewritten whole. Shared by the three name tables, their editors and the pick
// lists.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/user_messages.h"

namespace sorvi {

inline constexpr std::string_view kPlayerFileName = "Ksname.dat";
inline constexpr std::string_view kTournamentFileName = "Sorvi.dat";
inline constexpr std::string_view kOpeningFileName = "Senkei.dat";
inline constexpr std::string_view kPlayerPickFileName = "Player.txt";    // in the DAT folder
inline constexpr std::string_view kRecordKeeperFileName = "kiroku.txt";  // in the program folder
inline constexpr std::string_view kRankFileName = "DanKyu.txt";          // in the program folder

// The file `fileName` in `folder`. A file whose name differs only in case (copied from
// a system that ignores case) is returned as found.
std::string MasterFilePath(const std::string& folder, std::string_view fileName);

// The lines of a text file without their line ends (CR LF, LF or a lone CR); a final
// line end does not start another line. nullopt when the file is missing or unreadable.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Writes every line followed by CR LF into a file beside `path` and renames it over
// `path`, so a failure leaves the old file whole.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// Copies the bytes of `from` to `to` (written beside `to` and renamed into place).
bool CopyFileBeside(const std::string& from, const std::string& to);

// True when Ksname.dat, Sorvi.dat and Senkei.dat all exist in `folder`. With
// `showMessage` set and files missing, names them in one warning.
bool CheckDatFiles(const std::string& folder, bool showMessage, UserMessages& messages);

// The folder the master files are read from: `datPath` when it holds all three files,
// else the program's own folder.
std::string ResolveDatFolder(const std::string& datPath, const std::string& programFolder);

// A line of a master file that was left out of its table.
enum class BadLineReason {
  kShortLine,       // too short to hold its fields
  kNotANumber,      // the number or code columns do not convert
  kBadCategory,     // no category letter where one belongs
  kOutOfRange,      // a number or code outside what the file allows
  kTooManyEntries,  // beyond the table's last slot
};

struct BadLine {
  int lineNumber = 0;  // 1-based
  BadLineReason reason = BadLineReason::kShortLine;
  bool operator==(const BadLine&) const = default;
};

// What loading one master file found.
struct MasterLoadReport {
  bool fileRead = false;
  std::vector<BadLine> badLines;
};

// One warning per file: names the file, the first bad line and its fault, and how many
// more lines were left out. Nothing is shown when there are none.
std::string BadLinesMessage(std::string_view fileName, const std::vector<BadLine>& badLines);
void ReportBadLines(std::string_view fileName, const std::vector<BadLine>& badLines,
                    UserMessages& messages);

// --- Column helpers (offsets are 0-based byte positions) ---

// Bytes [offset, offset + width) of a line, shorter when the line is. A double-byte
// character cut by either edge leaves a space in its place, so a field never starts
// with a trail byte nor ends in half a character.
std::string ColumnText(std::string_view line, std::size_t offset, std::size_t width);

// The text cut to `width` bytes without splitting a character, then padded with spaces
// to exactly `width` bytes.
std::string PadToWidth(std::string_view text, std::size_t width);

// A whole-text decimal number with an optional '-' sign and no blanks, as the master
// files write them; nullopt for anything else.
std::optional<int> ParseMasterNumber(std::string_view text);

}  // namespace sorvi
