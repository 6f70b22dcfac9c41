// What the About box says: the program's name and version, its licence and the
// libraries it is built with.
#pragma once

#include <QString>

namespace sorvi {

// The version the build was made as ("0.1").
QString ProgramVersion();

// Rich text for the About box.
QString AboutText();

}  // namespace sorvi
