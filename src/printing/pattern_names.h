// The file name and title a pattern is saved under, made from what the user typed.
#pragma once

#include <string>
#include <string_view>

namespace sorvi {

// The typed text (UTF-8) trimmed, without a folder part, with the extension ".pat"
// unless it already has it in any case ("test.txt" → "test.pat", "a.PAT" stays).
// Empty when no file name is left.
std::string PatternFileNameOf(std::string_view typed);

// The title written into the file: the file name without its extension, in Shift-JIS.
std::string PatternTitleOf(std::string_view fileName);

}  // namespace sorvi
