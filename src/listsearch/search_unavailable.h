// What the main window says when the game list asks for a narrowing search while the
// search conditions dialog is not connected.
#pragma once

namespace sorvi {

extern const char kSearchUnavailableText[];  // Shift-JIS

}  // namespace sorvi
