// Recognising the layout of a text record from its first lines.
#pragma once

#include <string>
#include <vector>

#include "interchange/converted_game.h"

namespace sorvi {

inline constexpr std::size_t kDetectLines = 50;
inline constexpr std::size_t kDetectLineBytes = 100;

// Looks at no more than the first 50 lines; a line longer than 100 bytes before a
// decision means the layout is not recognised.
TextRecordFormat DetectTextFormat(const std::vector<std::string>& lines);

}  // namespace sorvi
