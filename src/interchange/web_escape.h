// Texts from records (titles, names, comments, move texts) go into published pages and
// scripts. They are escaped for where they land so that none can end a string or a
// script element or put markup into a page.
#pragma once

#include <string>
#include <string_view>

namespace sorvi {

// For a double-quoted JavaScript string: \ " CR LF as \\ \" \r \n, and "</" as "<\/".
// Shift-JIS aware: a trail byte 0x5C (表, ソ, …) is part of its character, not a backslash.
std::string JsEscape(std::string_view sjis);

}  // namespace sorvi
