// Saving listed games into another database file (all listed games in single mode, the
// marked ones in multi mode): the checks of the chosen name, the append-or-overwrite
// question, and the copy.
#pragma once

#include <string>

#include "database/database_state.h"
#include "listsearch/list_commands.h"
#include "mainwindow/close_query.h"
#include "model/user_messages.h"

namespace sorvi {

extern const char kNoGameToSaveText[];
extern const char kBadSaveNameText[];
extern const char kSaveTargetInUseText[];

// Before the save dialog. Multi mode: none marked shows kNoGameToSaveText, else asks
// "選択された n個の棋譜を\rファイルに保存します。\r\rよろしいですか？". Single mode saves
// every listed game without a question. False to stop.
bool ConfirmSaveSelection(const DatabaseState& state, SelectionMode mode, UserMessages& messages);

// The chosen name with ".IDX" or ".IPX" added when it has no extension.
std::string WithDatabaseExtension(const std::string& chosen, DatabaseKind kind);

enum class SaveOutcome { kSaved, kStopped, kFailed };

// Checks the chosen file (the open database's kind of index, not the open database, no
// set of the other kind there), asks append/overwrite when the set exists (Yes =
// append, No = overwrite, Cancel = stop), copies, then shows "<name> に出力しました。".
SaveOutcome SaveListedGames(const DatabaseState& state, const std::string& chosen,
                            SelectionMode mode, UserMessages& messages, Questions& questions,
                            Progress& progress);

}  // namespace sorvi
