// What the position editor does with patterns: load a listed one, check the save
// dialog's name, save, delete. Windows show the dialogs; these do the work and the
// messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/user_messages.h"
#include "printing/pattern_list.h"

namespace sorvi {

extern const char kNoPatternChosenText[];
extern const char kNoPatternFileNameText[];

// "<name> は既に存在します。" + "\r\r上書きしますか？"; the name is a file-system name.
std::string PatternOverwriteQuestion(std::string_view fileName);
// "\r<name> は削除できません！"
std::string PatternDeleteFailedText(std::string_view fileName);

struct LoadedPattern {
  std::string fileName;      // file-system name
  std::string title;         // Shift-JIS
  std::string positionText;  // the 210-byte record: for TKifData::SetUpFromPositionText
};

// The listed pattern as it is loaded onto the board. A file that cannot be read or holds
// no readable position shows the read error and gives nullopt, so nothing reaches the
// board.
std::optional<LoadedPattern> PatternToLoad(const PatternListEntry& entry, UserMessages& messages);

struct PatternSaveName {
  std::string title;     // Shift-JIS
  std::string fileName;  // file-system name with its ".pat"
};

// The save dialog's check of the typed name (UTF-8). nullopt, with the dialog to stay
// open, when no name was typed (warning) or an existing file is not to be replaced.
std::optional<PatternSaveName> CheckPatternSaveName(std::string_view typed,
                                                    const std::string& programFolder,
                                                    UserMessages& messages);

// Writes the 178-character position text as the pattern `name`, making the folder when
// missing. A failure shows the file layer's write error.
bool SavePattern(const std::string& programFolder, const PatternSaveName& name,
                 std::string_view positionBody, UserMessages& messages);

// Deletes the listed pattern's file at once; a failure shows its warning.
bool DeletePattern(const PatternListEntry& entry, UserMessages& messages);

}  // namespace sorvi
