// The game list's KIF export: stored games of the open database written one by one as
// KIF files into a folder, named "r" + month + day + a three-digit number + ".kif".
// One database session and one scratch game record serve the whole batch.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "interchange/stored_game_source.h"
#include "model/game_list_entry.h"
#include "model/user_messages.h"

namespace sorvi {

class KifExporter {
 public:
  // `folder` is a file-system path; the masters name players, tournaments and openings.
  KifExporter(const DatabaseState& database, const MasterTables& masters, std::string folder,
              UserMessages& messages);

  // Writes the listed game; the path written, or nullopt when nothing was written: the
  // game could not be read or has no moves, all 999 names of its day are taken, or the
  // file could not be written ("<path> 書込エラー！").
  std::optional<std::string> Export(const GameListEntry& entry);

 private:
  std::string folder_;
  UserMessages& messages_;
  StoredGameSource source_;
  // By month * 100 + day: the first number not known to be taken. A batch only adds
  // files, so the names it has probed or written stay taken.
  std::map<int, int> nextNumbers_;
};

}  // namespace sorvi
