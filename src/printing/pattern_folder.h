// The folder DATA/Kyokumen below the program folder that holds the position patterns.
// Folders copied from other systems come in any case, so each part is matched without
// regard to case.
#pragma once

#include <optional>
#include <string>

namespace sorvi {

// The pattern folder (a file-system path) when it exists.
std::optional<std::string> FindPatternFolder(const std::string& programFolder);

// The pattern folder, creating DATA and then Kyokumen where missing; nullopt when a
// folder could not be made.
std::optional<std::string> MakePatternFolder(const std::string& programFolder);

// The path of `fileName` in the pattern folder. A file whose name differs only in case
// is returned as found, so saving over it replaces it rather than adding a twin.
std::string PatternFilePath(const std::string& patternFolder, const std::string& fileName);

}  // namespace sorvi
