// The files the text writers write: the names the save dialogs propose, the names of the
// game list's KIF export, the questions about a file that exists, and the writing
// itself (beside the file, then renamed over it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvi {

enum class TextOutputKind { kGameText, kPositionText, kKifFile };

// The first name of the kind's series that `folder` (a file-system path) does not hold:
// "KIF001.txt" .. "KIF999.txt", "局面図01.txt" .. "局面図99.txt", "柿木0001.kif" ..
// "柿木9999.kif". UTF-8; empty when the whole series exists.
std::string FirstFreeOutputName(const std::string& folder, TextOutputKind kind);

// The save dialog's filter in the "description|pattern" form (Shift-JIS).
std::string OutputFilter(TextOutputKind kind);

// Yes appends, No overwrites, Cancel ends (the text outputs); Yes / Cancel (the KIF
// file). Shift-JIS; `name` is the chosen file's path in Shift-JIS.
std::string AppendOrOverwriteQuestion(const std::string& name);
std::string OverwriteQuestion(const std::string& name);

// The game list's export: the first of "r" + MMDD + "001" .. "999" + ".kif" that
// `folder` does not hold, as a path (a separator is put between when the folder lacks
// one); nullopt when all are taken. `number`, when given, is where the search starts
// (the numbers before it are known to be taken) and receives the number found.
std::optional<std::string> FreeExportPath(const std::string& folder, int month, int day,
                                          int* number = nullptr);

// Writes the lines, each followed by CR LF, after the file's present bytes when
// `append` is set (a missing file starts empty), into a file beside fsPath that is then
// renamed over it. False, with the old file as it was, when something fails.
bool WriteTextFile(const std::string& fsPath, const std::vector<std::string>& lines, bool append);

}  // namespace sorvi
