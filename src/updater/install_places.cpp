/*
 * Finds an installed copy of the program on a desktop Linux system. DesktopInstallPlaces lists
 * candidate desktop-entry paths: the user data home first, then each XDG_DATA_DIRS entry, plus two
 * fixed folders. FindInstalledProgram tries the entries in that order, taking the first word of
 * Exec from the [Desktop Entry] group, then tries the folders. A candidate counts only when it is
 * absolute and resolves to an existing regular file named kProgramFileName, and the first one that
 * does wins.
 */
#include "updater/install_places.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace sorvi::update {

namespace fs = std::filesystem;

namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A trailing '\r' is stripped too, so files with CRLF line endings still compare equal.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The first word of an Exec value: quoted words may hold spaces and \" \\ escapes.
std::string FirstWord(std::string_view value) {
  std::string word;
  if (!value.empty() && value.front() == '"') {
    for (std::size_t i = 1; i < value.size(); ++i) {
      if (value[i] == '"') return word;
      // A backslash takes the next character literally; a backslash at the very end is kept as is.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      word += value[i];
    }
    return {};  // unterminated quote: not a usable entry
  }
  // An unquoted value runs to the first space or tab, or is the whole value if there is none.
  return std::string(value.substr(0, value.find_first_of(" \t")));
}

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<fs::path> ExistingProgram(const fs::path& candidate) {
  std::error_code ec;
  // Relative paths are refused, so an Exec that names a bare command found through PATH gives no
  // result.
  if (candidate.empty() || !candidate.is_absolute()) return std::nullopt;
  // canonical resolves symlinks and sets ec when the path does not exist.
  const fs::path real = fs::canonical(candidate, ec);
  // A launcher script in front of the program says nothing about its folder.
  if (ec || !fs::is_regular_file(real, ec) || real.filename() != kProgramFileName) {
    return std::nullopt;
  }
  return real;
}

std::vector<std::string> SplitColons(const char* text, const char* fallback) {
  // Uses the fallback when the variable is unset or empty; the empty parts made by "::" or by a
  // colon at either end are dropped.
  std::string all = text != nullptr && *text != '\0' ? text : fallback;
  std::vector<std::string> parts;
  std::stringstream in(all);
  for (std::string part; std::getline(in, part, ':');) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

}  // namespace

// Only keys inside the [Desktop Entry] group count, and any other group heading ends it. Keys such
// as "ExecFoo" are skipped because what follows "Exec" must start with '='. The first match
// returns, even when its word is empty.
std::string ExecPathOfDesktopEntry(std::string_view entry) {
  bool inMainGroup = false;
  while (!entry.empty()) {
    const std::size_t end = entry.find('\n');
    const std::string_view line = TrimSpaces(entry.substr(0, end));
    // When the last line has no newline, the whole rest is consumed, so the loop ends.
    entry.remove_prefix(end == std::string_view::npos ? entry.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup || line.substr(0, 4) != "Exec") continue;
    const std::string_view rest = TrimSpaces(line.substr(4));
    if (rest.empty() || rest.front() != '=') continue;
    return FirstWord(TrimSpaces(rest.substr(1)));
  }
  return {};
}

InstallPlaces DesktopInstallPlaces() {
  InstallPlaces places;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A set XDG_DATA_HOME replaces the HOME default rather than adding to it.
  if (dataHome != nullptr && *dataHome != '\0') {
    places.desktopEntries.push_back(fs::path(dataHome) / "applications" / kDesktopEntryName);
  } else if (home != nullptr && *home != '\0') {
    places.desktopEntries.push_back(fs::path(home) / ".local/share/applications" /
                                    kDesktopEntryName);
  }
  for (const std::string& dir :
       SplitColons(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share")) {
    places.desktopEntries.push_back(fs::path(dir) / "applications" / kDesktopEntryName);
  }
  places.folders = {"/usr/lib/sorvi", "/opt/sorvi"};
  return places;
}

std::optional<fs::path> FindInstalledProgram(const InstallPlaces& places) {
  for (const fs::path& entryPath : places.desktopEntries) {
    const std::optional<std::string> entry = ReadText(entryPath);
    if (!entry) continue;
    // An entry whose Exec does not resolve to the program falls through to the next entry, and
    // then to the folders.
    if (auto program = ExistingProgram(ExecPathOfDesktopEntry(*entry))) return program;
  }
  for (const fs::path& folder : places.folders) {
    if (auto program = ProgramInFolder(folder)) return program;
  }
  return std::nullopt;
}

std::optional<fs::path> ProgramInFolder(const fs::path& folder) {
  std::error_code ec;
  return ExistingProgram(fs::absolute(folder, ec) / kProgramFileName);
}

}  // namespace sorvi::update
