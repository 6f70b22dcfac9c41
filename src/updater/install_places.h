// Where the main program is installed: the updater knows only its file name and the
// places a desktop installation puts it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi::update {

// The main program's executable in its installation folder.
inline constexpr char kProgramFileName[] = "SORVIWIN";
// The desktop entry the installation puts into an applications folder.
inline constexpr char kDesktopEntryName[] = "sorviwin.desktop";

// The program path of a desktop entry's Exec key: its first word, unquoted; empty when
// the entry has no Exec key in its [Desktop Entry] group.
std::string ExecPathOfDesktopEntry(std::string_view entry);

// The places to look, in order: desktop entries (the user's applications folder, then
// the system's), then installation folders, each joined with kProgramFileName.
struct InstallPlaces {
  std::vector<std::filesystem::path> desktopEntries;
  std::vector<std::filesystem::path> folders;
};

// The places of this desktop, from XDG_DATA_HOME, HOME and XDG_DATA_DIRS.
InstallPlaces DesktopInstallPlaces();

// The first existing program found at the places, as an absolute path with links
// resolved; nothing when there is none.
std::optional<std::filesystem::path> FindInstalledProgram(const InstallPlaces& places);

// The program inside a folder chosen by the user, when it is there.
std::optional<std::filesystem::path> ProgramInFolder(const std::filesystem::path& folder);

}  // namespace sorvi::update
