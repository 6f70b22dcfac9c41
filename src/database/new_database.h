// The File menu's new database and DAT folder switch, after their file dialogs.
#pragma once

#include <optional>
#include <string>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

enum class NewDatabaseOutcome { kBadName, kExists, kFailed, kCreated };

struct NewDatabaseResult {
  NewDatabaseOutcome outcome = NewDatabaseOutcome::kBadName;
  std::string idxPath;  // the new set's .idx when created
};

// Creates an empty database named by `chosenPath` (file-system path): a plus one for
// an .ipx, a plain one for an .idx. An existing database of the name is never touched.
// The comment work file of the open database (`openIdxPath`, may be empty) is dropped
// before the new one is made.
NewDatabaseResult CreateNewDatabase(const std::string& chosenPath, const std::string& openIdxPath,
                                    UserMessages& messages);

// The folder of a chosen Ksname.dat when it holds all three master files (else the
// missing ones are named); the caller makes it the DAT folder and reloads the tables.
std::optional<std::string> DatFolderOfChosenFile(const std::string& chosenPath,
                                                 UserMessages& messages);
// "DATファイルを下記のフォルダのデータに切り替えました。\r\r" + folder (Shift-JIS).
std::string DatSwitchedMessage(const std::string& folder);

}  // namespace sorvi
