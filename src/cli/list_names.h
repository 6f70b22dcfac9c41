// The names `sorvi list` shows for a game: players, tournament, opening, from the master
// tables of the DAT folder; in a plus database a game without a player number shows
// the text name kept in its detailed record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "database/database_files.h"
#include "database/database_state.h"
#include "database/master_tables.h"
#include "model/user_messages.h"

namespace sorvi::cli {

// The arguments without "--dat DIR", whose DIR goes to `dat`.
std::vector<std::string> TakeDatOption(Args args, std::optional<std::string>& dat);

// The DAT folder of a list: `datOption` when given, else the database's folder or the
// program's folder, whichever holds the three master files first; nullopt when neither
// does (games then list with numbers only, without warnings).
std::optional<std::string> ListDatFolder(const std::optional<std::string>& datOption,
                                         const std::string& idxPath);

class ListNames {
 public:
  ListNames(const std::optional<std::string>& datFolder, const DatabaseState& state,
            UserMessages& messages);
  // Sente, gote, tournament, its detail and opening in fixed-width columns (Shift-JIS).
  std::string Columns(const GameListEntry& entry);

 private:
  MasterTables masters_;
  DatabaseKind kind_;
  std::optional<RecordFile> ipx_;
};

}  // namespace sorvi::cli
