// Whether two paths name the same database: the same file set, whichever file of the set
// (.idx or .ipx) and whichever spelling (relative, through links) each path uses.
#pragma once

#include <string>

namespace sorvi {

bool SameDatabase(const std::string& a, const std::string& b);

}  // namespace sorvi
