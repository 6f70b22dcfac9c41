// Ichiran.txt: the whole game list as text in the program's folder (Shift-JIS, CR LF),
// with player columns of 14 bytes and the handicap in the info column.
#pragma once

#include <string>
#include <vector>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "listsearch/list_row.h"
#include "model/user_messages.h"

namespace sorvi {

inline constexpr const char* kIchiranFileName = "Ichiran.txt";
extern const char kIchiranWrittenText[];

// The lines of the file, without line ends: the title, then one line per listed game.
std::vector<std::string> IchiranLines(const DatabaseState& state, const MasterTables& masters,
                                      const ListColumnModes& modes);

// Writes the file (replacing it) and shows kIchiranWrittenText. Nothing for an empty
// list. False when the file cannot be written ("<path> 書込エラー！").
bool WriteIchiran(const DatabaseState& state, const MasterTables& masters,
                  const ListColumnModes& modes, const std::string& programFolder,
                  UserMessages& messages);

}  // namespace sorvi
