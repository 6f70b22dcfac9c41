// Letter case in file-system names, which are UTF-8 here: every byte of a multi-byte
// character is 0x80 or above, so only the ASCII letters change. (Shift-JIS text has
// trail bytes in 'A'..'z' and goes through LowerAscii in text_helpers.h instead.)
#pragma once

#include <string>
#include <string_view>

namespace sorvi {

std::string LowerPathCase(std::string_view name);
std::string UpperPathCase(std::string_view name);
bool EqualsIgnoringPathCase(std::string_view a, std::string_view b);

}  // namespace sorvi
