// Where the user manual is kept in the program folder, and what the user is told when it
// is not there.
#pragma once

#include <string>

namespace sorvi {

// "html/index.html" under the program folder (UTF-8, with its trailing '/').
std::string ManualFilePath(const std::string& programFolder);

// Shift-JIS: the manual has not been installed.
extern const char kManualMissingMessage[];
// Shift-JIS: the desktop found no program to show the manual with.
extern const char kManualNotOpenedMessage[];

}  // namespace sorvi
