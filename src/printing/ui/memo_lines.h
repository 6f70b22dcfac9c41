// The lines typed into a multi-line comment box, as Shift-JIS texts for the logic.
#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;

namespace sorvi {

// A line end after the last line does not start another, empty line.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo);

}  // namespace sorvi
