// 外字登録 of the settings menu, and the private marks font the diagrams write their
// external characters with.
#pragma once

#include <string>

class QMenu;

namespace sorvi {

class Questions;
class UserMessages;

// Object name of 外字登録 in the settings menu.
inline constexpr char kMarksFontItem[] = "registerMarksFont";

// Loads the marks font from the program folder (UTF-8, trailing '/') for this run and
// connects 外字登録 of `settings`: it installs the font for the current user, in
// $XDG_DATA_HOME/fonts or ~/.local/share/fonts.
void ConnectMarksFont(QMenu* settings, const std::string& programFolder, UserMessages& messages,
                      Questions& questions);

}  // namespace sorvi
