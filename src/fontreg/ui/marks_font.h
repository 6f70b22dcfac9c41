// The program's private marks font at run time: loaded from the program folder for this
// process, so diagrams show the external characters whether or not the font has been
// installed; and the refresh of the system's font cache after it has been installed.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace sorvi {

// Loads Zadavu.ttf from `programFolder` (UTF-8, trailing '/') once per process and lets
// the mincho and gothic faces the program writes with fall back to it for the code
// points they lack. False when the file is missing or not a font.
bool LoadMarksFont(const std::string& programFolder);

// Runs "fc-cache FOLDER" directly (no shell) when fc-cache exists; its failure does not
// matter, the program itself has the font loaded already.
void RefreshFontCache(const std::filesystem::path& folder);
// The same with the program to run, for tests; empty does nothing.
void RefreshFontCache(const QString& fcCache, const std::filesystem::path& folder);

}  // namespace sorvi
