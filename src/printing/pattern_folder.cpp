/*
 * Finds and creates the DATA/Kyokumen folder under the program folder, matching existing names
 * without regard to case. FindPatternFolder only looks. MakePatternFolder goes one level at a time
 * through FolderInside, which reuses a match found in any case and otherwise creates the folder.
 */
#include "printing/pattern_folder.h"

#include <filesystem>
#include <system_error>

#include "database/master_files.h"
#include "mainwindow/startup_rules.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolder = "DATA";
constexpr const char* kPatternSubfolder = "Kyokumen";

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// `name` inside `parent`, found in any case or created.
std::optional<std::string> FolderInside(const std::string& parent, const char* name) {
  // A match that is a file rather than a folder gives nullopt; no second entry is created beside
  // it.
  if (const std::optional<std::string> found = FindIgnoringCase(parent, name)) {
    return IsFolder(*found) ? found : std::nullopt;
  }
  const std::string made = (fs::path(parent) / name).string();
  std::error_code ec;
  fs::create_directory(made, ec);
  // A create error gives nullopt. The IsFolder check confirms that the path really is a folder
  // afterwards.
  return !ec && IsFolder(made) ? std::optional<std::string>(made) : std::nullopt;
}

}  // namespace

std::optional<std::string> FindPatternFolder(const std::string& programFolder) {
  // Both parts are matched in one call. A path that exists but is not a folder counts as absent.
  std::optional<std::string> found =
      FindIgnoringCase(programFolder, std::string(kDataFolder) + "/" + kPatternSubfolder);
  return found && IsFolder(*found) ? found : std::nullopt;
}

std::optional<std::string> MakePatternFolder(const std::string& programFolder) {
  const std::optional<std::string> data = FolderInside(programFolder, kDataFolder);
  return data ? FolderInside(*data, kPatternSubfolder) : std::nullopt;
}

std::string PatternFilePath(const std::string& patternFolder, const std::string& fileName) {
  return MasterFilePath(patternFolder, fileName);
}

}  // namespace sorvi
