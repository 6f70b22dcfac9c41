// The recent-file list of the File menu and which database a dropped file opens.
//
// The list holds settings text (Shift-JIS paths), newest first, without gaps; the menu
// shows it, choosing an entry reopens that database.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorvi {

inline constexpr int kRecentFiles = 10;
using RecentFileList = std::array<std::string, kRecentFiles>;

// Moves (or inserts) `path` to the top; the others shift down, the eleventh drops out.
// Gaps left by cleared entries close up. An empty path changes nothing.
void AddRecentFile(RecentFileList& recent, const std::string& path);
// Deletes every entry equal to `path` and closes the gap.
void RemoveRecentFile(RecentFileList& recent, const std::string& path);

// The menu caption of entry `index` (0-based): "&1 " .. "&9 ", "&0 " for the tenth,
// then the file name without its folder.
std::string RecentMenuCaption(int index, const std::string& path);
// Asked before a recent entry is opened (Yes/Cancel).
std::string RecentOpenQuestion(const std::string& path);

// The database that dropping `fsPaths` on the main window opens: the first file when it
// is an .ipx, else the existing .ipx of the same name beside an .idx, .kif, .kpf or
// .cp0; nullopt for anything else.
std::optional<std::string> ChooseDroppedDatabase(const std::vector<std::string>& fsPaths);

}  // namespace sorvi
