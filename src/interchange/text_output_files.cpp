/*
 * Finds free output names, builds the texts for the save dialogs and writes text files. Names are
 * tried from number 1 upward until a path is free. Writing builds the whole file in memory, puts
 * it in a file named after the target with ".$$$" added, and only then renames that file over the
 * target.
 */
#include "interchange/text_output_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "database/database_files.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

namespace fs = std::filesystem;

struct NameSeries {
  const char* prefix;  // Shift-JIS
  // digits is the zero-padded width of the number, and last is the highest number tried.
  int digits;
  int last;
  const char* extension;
};

NameSeries SeriesOf(TextOutputKind kind) {
  switch (kind) {
    case TextOutputKind::kGameText:
      return {"KIF", 3, 999, ".txt"};
    case TextOutputKind::kPositionText:
      return {"局面図", 2, 99, ".txt"};
    case TextOutputKind::kKifFile:
      return {"柿木", 4, 9999, ".kif"};
  }
  return {"", 0, 0, ""};
}

// An error while checking counts as the file not existing.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace

std::string FirstFreeOutputName(const std::string& folder, TextOutputKind kind) {
  const NameSeries s = SeriesOf(kind);
  // The prefix is stored in Shift-JIS and converted here, so the returned name is UTF-8.
  const std::string prefix = SjisToUtf8(s.prefix);
  for (int n = 1; n <= s.last; ++n) {
    std::string name = prefix + ZeroPad(n, s.digits) + s.extension;
    if (!Exists(fs::path(folder) / name)) return name;
  }
  return {};
}

std::string OutputFilter(TextOutputKind kind) {
  return kind == TextOutputKind::kKifFile ? "柿木形式棋譜ﾌｧｲﾙ(*.kif)|*.kif"
                                          : "ﾃｷｽﾄ･ﾌｧｲﾙ(*.txt)|*.txt";
}

std::string AppendOrOverwriteQuestion(const std::string& name) {
  return name + " は、既に存在します。" + "\r" + "追加書きしますか？" + "\r\r" +
         "「いいえ」をクリックすると上書きします。";
}

std::string OverwriteQuestion(const std::string& name) {
  return name + " は、既に存在します。" + "\r\r" + "上書きしますか？";
}

std::optional<std::string> FreeExportPath(const std::string& folder, int month, int day,
                                          int* number) {
  const std::string stem = "r" + ZeroPad(month, 2) + ZeroPad(day, 2);
  // Month 4, day 7 tries "r0407001.kif" first, and a given number below 1 starts the search at 1.
  for (int n = number != nullptr ? std::max(*number, 1) : 1; n <= 999; ++n) {
    fs::path path = fs::path(folder) / (stem + ZeroPad(n, 3) + ".kif");
    if (Exists(path)) continue;
    if (number != nullptr) *number = n;
    return path.string();
  }
  // Setting 1000 makes a later call with the same number return nullopt at once.
  if (number != nullptr) *number = 1000;
  return std::nullopt;
}

bool WriteTextFile(const std::string& fsPath, const std::vector<std::string>& lines, bool append) {
  std::string bytes;
  if (append && Exists(fsPath)) {
    std::optional<std::string> present = ReadWhole(fsPath);
    if (!present) return false;
    bytes = std::move(*present);
  }
  std::size_t size = bytes.size();
  // Each line adds two bytes for its CR LF.
  for (const std::string& line : lines) size += line.size() + 2;
  bytes.reserve(size);
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  const std::string beside = fsPath + ".$$$";
  std::FILE* file = std::fopen(beside.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first in the test, so the file is closed even when the write fell short. On any
  // failure the side file is removed and the target is left untouched.
  if (std::fclose(file) != 0 || !written || !RenameOver(beside, fsPath)) {
    RemoveFile(beside);
    return false;
  }
  return true;
}

}  // namespace sorvi
