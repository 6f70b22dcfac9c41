/*
 * Decides at start which database to open and cleans the recent-file list in the shogi settings.
 * ApplyLastDatabaseRules first prefers a plus index beside an .idx file. It then clears stored
 * paths that are gone from a fixed disk. When no last file remains, it picks the first built-in
 * data set that exists, and finally records the choice as recent. Stored paths are Shift-JIS, and
 * they are converted to UTF-8 before any file check. The PathProbe is passed in, so the existence
 * and removable-media answers come from whichever probe the caller supplies.
 */
#include "mainwindow/last_database.h"

#include <filesystem>

#include "database/master_files.h"
#include "database/open_database.h"
#include "model/path_case.h"
#include "model/sjis.h"

namespace sorvi {

// The order is the search order for a fallback; the first entry is also added to the recent list
// whenever a last file is already set.
const std::array<std::string_view, kBuiltInDataSetSlots> kBuiltInDataSets = {
    "Kifu/Sorvi.ipx", "Kifu/Sorvi.idx", "Sorvi.ipx",     "Sorvi.idx",       "Kifu/Meijin.ipx",
    "Kifu/Ryuou.ipx", "Kifu/Kisei.ipx", "Kifu/Ouza.ipx", "Sample/Kifu.ipx", "Sample/Kifu.idx",
};

namespace {

namespace fs = std::filesystem;

// The dot must come after the last separator: "dir.v2/file" has no extension, and "a.idx" gives
// ".IDX".
std::string ExtensionUpper(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return UpperPathCase(path.substr(dot));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  // Reached only after ExtensionUpper found a dot, so rfind finds it.
  return std::string(path.substr(0, path.rfind('.'))) + std::string(extension);
}

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// A path stored in the settings that no longer names anything and never will again.
bool IsMissingOnFixedDisk(const std::string& setting, const PathProbe& probe) {
  // Only absolute "/" paths are judged, so relative and drive-letter paths are never cleared, and
  // a path on removable media is kept even when it is absent.
  if (setting.empty() || HasDriveLetter(setting) || setting.front() != '/') return false;
  const std::string fsPath = SjisToUtf8(setting);
  return !probe.isRemovable(fsPath) && !probe.exists(fsPath);
}

}  // namespace

PathProbe RealPathProbe() {
  return {[](const std::string& path) {
            std::error_code ec;
            return fs::exists(path, ec);
          },
          [](const std::string& path) {
            // Paths under /media/ or /run/media/ count as removable.
            return path.starts_with("/media/") || path.starts_with("/run/media/");
          }};
}

std::string PreferPlusIndex(const std::string& lastKifFile, const PathProbe& probe) {
  if (ExtensionUpper(lastKifFile) != ".IDX") return lastKifFile;
  // "x.idx" becomes "x.ipx" if that exists, else "x.IPX"; otherwise the .idx path stays.
  for (std::string_view ext : {".ipx", ".IPX"}) {
    const std::string plus = WithExtension(lastKifFile, ext);
    if (probe.exists(SjisToUtf8(plus))) return plus;
  }
  return lastKifFile;
}

void ClearMissingPaths(ShogiSettings& shogi, const PathProbe& probe) {
  if (IsMissingOnFixedDisk(shogi.lastKifFile, probe)) shogi.lastKifFile.clear();
  for (std::string& path : shogi.recent) {
    if (IsMissingOnFixedDisk(path, probe)) path.clear();
  }
}

void ApplyLastDatabaseRules(ShogiSettings& shogi, const std::string& programFolder,
                            const PathProbe& probe) {
  // The preference runs before clearing, so a missing .idx whose .ipx exists is kept as the .ipx.
  shogi.lastKifFile = PreferPlusIndex(shogi.lastKifFile, probe);
  ClearMissingPaths(shogi, probe);
  const auto builtIn = [&](std::string_view relative) {
    return Utf8ToSjisLossy(programFolder + std::string(relative));
  };
  if (!shogi.lastKifFile.empty()) {
    const std::string first = programFolder + std::string(kBuiltInDataSets[0]);
    // The check uses the program-folder path as given, while the stored path is converted to
    // Shift-JIS.
    if (probe.exists(first)) AddRecentFile(shogi.recent, builtIn(kBuiltInDataSets[0]));
  } else {
    for (std::string_view relative : kBuiltInDataSets) {
      // An empty slot is skipped.
      if (relative.empty()) continue;
      if (probe.exists(programFolder + std::string(relative))) {
        shogi.lastKifFile = builtIn(relative);
        break;
      }
    }
  }
  AddRecentFile(shogi.recent, shogi.lastKifFile);
}

std::string CheckDatPath(const std::string& datPath) {
  if (datPath.empty()) return datPath;
  RecordedMessages quiet;
  // Messages from the check are collected quietly and dropped; a failed check gives an empty path.
  return CheckDatFiles(SjisToUtf8(datPath), false, quiet) ? datPath : std::string();
}

// Anything other than .KIF and .MIX, such as .IDX, .IPX or no extension, counts as kind 1.
int DatabaseKindOf(std::string_view path) {
  const std::string ext = ExtensionUpper(path);
  if (ext == ".KIF") return 3;
  if (ext == ".MIX") return 2;
  return 1;
}

// Kinds 3 and 2 carry their own caption text; every other kind uses DatabaseCaption.
std::string CaptionSuffix(int kind, const std::string& shownPath) {
  switch (kind) {
    case 3:
      return "　（棋譜ファイル【とねりこ】： " + shownPath + "）";
    case 2:
      return "　（棋譜ファイル【城山】： " + shownPath + "）";
    default:
      return DatabaseCaption(shownPath);
  }
}

}  // namespace sorvi
