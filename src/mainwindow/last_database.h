// Which database the program opens at start, the recent-file list, the DAT folder check
// and the kind of a database by its extension. Setting values are Shift-JIS; the file
// system is reached through their UTF-8 form.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "database/recent_files.h"
#include "mainwindow/settings.h"

namespace sorvi {

// Databases distributed with the program, relative to the program folder, tried in
// order at the first start. Twenty slots, unused ones empty.
inline constexpr int kBuiltInDataSetSlots = 20;
extern const std::array<std::string_view, kBuiltInDataSetSlots> kBuiltInDataSets;

// The file-system questions the rules ask, replaceable in tests.
struct PathProbe {
  std::function<bool(const std::string& fsPath)> exists;
  // True for paths on media that may simply not be inserted now (kept when missing).
  std::function<bool(const std::string& fsPath)> isRemovable;
};
PathProbe RealPathProbe();

// An .IDX (any case) whose .ipx companion exists becomes the .ipx.
std::string PreferPlusIndex(const std::string& lastKifFile, const PathProbe& probe);

// Clears LastKifFile and Recent entries that are absolute paths on a fixed disk and do
// not exist. Relative paths, paths of other systems ("D:\...") and paths on removable
// media are kept.
void ClearMissingPaths(ShogiSettings& shogi, const PathProbe& probe);

// Start-up steps for the last database: the .ipx preference, forgetting missing paths,
// the built-in data sets, and the last file at the head of the recent list.
void ApplyLastDatabaseRules(ShogiSettings& shogi, const std::string& programFolder,
                            const PathProbe& probe);

// An empty string when `datPath` is set but does not hold all three master files.
std::string CheckDatPath(const std::string& datPath);

// LastKifMode by extension: 3 = ".KIF" text record, 2 = ".MIX", 1 = the own database.
int DatabaseKindOf(std::string_view path);

// The window caption after the title for LastKifMode `kind`: the database's own caption
// for 1, the とねりこ and 城山 variants for 3 and 2 (Shift-JIS).
std::string CaptionSuffix(int kind, const std::string& shownPath);

}  // namespace sorvi
