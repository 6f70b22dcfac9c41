// Installs the program's private marks font for the current user: a copy of the font
// file from the program folder in the user's own fonts folder. Nothing system-wide is
// touched, and the program's file stays where it is, so the command can run again.
#pragma once

#include <filesystem>
#include <functional>

#include "mainwindow/close_query.h"
#include "model/user_messages.h"

namespace sorvi {

// The font the build draws into the program folder.
inline constexpr char kMarksFontFile[] = "Zadavu.ttf";

// The per-user fonts folder: $XDG_DATA_HOME/fonts, or $HOME/.local/share/fonts when
// XDG_DATA_HOME is unset, empty or relative. Empty when no absolute folder results.
std::filesystem::path UserFontsFolder(const char* xdgDataHome, const char* home);

enum class MarksFontInstall {
  kFailed,     // no fonts folder, or the copy could not be written
  kMissing,    // the program folder holds no font file
  kUnchanged,  // the same font is installed already
  kInstalled,  // copied into a folder that had none
  kReplaced,   // a different installed font was replaced after the user agreed
  kDeclined,   // the user kept the different installed font
};

// Copies `programFolder`/Zadavu.ttf into `fontsFolder` (written beside and renamed).
// A different installed file is replaced only when the user answers yes to a warning.
// `fontsChanged` runs after a copy, before the closing message, to refresh the system's
// font cache. Every outcome is reported through `messages`.
MarksFontInstall InstallMarksFont(
    const std::filesystem::path& programFolder, const std::filesystem::path& fontsFolder,
    UserMessages& messages, Questions& questions,
    const std::function<void(const std::filesystem::path&)>& fontsChanged);

}  // namespace sorvi
