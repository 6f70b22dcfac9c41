// The program folder of a user whose installed program folder cannot be written (a
// package installed for the whole system): a folder of the user's own in which the
// installed files appear as links and the sample data as copies. Every file the program
// writes is then the user's, and an upgrade of the installation reaches the links.
#pragma once

#include <filesystem>
#include <string>

namespace sorvi {

// Whether the program may create files in folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// "sorvi/" in the user's data folder ($XDG_DATA_HOME, else $HOME/.local/share), with a
// trailing '/'; empty when neither is set.
std::string UserProgramFolder(const char* xdgDataHome, const char* home);

// Adds to user every entry of installed it lacks: the sample data (the master files and
// the Kifu folder) as copies, everything else as a link. What the user folder already
// holds is never touched. False when the folder could not be made or filled.
bool FillUserProgramFolder(const std::filesystem::path& installed,
                           const std::filesystem::path& user);

}  // namespace sorvi
