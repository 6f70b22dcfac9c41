// Stored games of the open database read one by one for the file writers: the game
// record, its move texts as the main window lists them, the header the writers take
// and the lookup of its stored comments. One database session and one scratch game
// record serve a whole batch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/database_session.h"
#include "database/database_state.h"
#include "database/master_tables.h"
#include "interchange/writer_header.h"
#include "model/game_list_entry.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

struct StoredGameText {
  const TKifData* game = nullptr;  // valid until the next Read
  std::vector<std::string> moveLines;
  WriterHeader header;
  CommentLookup comments;
};

class StoredGameSource {
 public:
  // The masters name players, tournaments and openings.
  StoredGameSource(const DatabaseState& database, const MasterTables& masters,
                   UserMessages& messages);

  // nullopt when the game cannot be read or has no moves.
  std::optional<StoredGameText> Read(const GameListEntry& entry);

 private:
  PlusIndexRecord ReadPlus(std::int32_t recordNumber);
  WriterHeader HeaderOf(const GameListEntry& entry);

  std::string idxPath_;
  DatabaseKind kind_;
  const MasterTables& masters_;
  UserMessages& messages_;
  DatabaseSession db_;
  TKifData game_;
};

}  // namespace sorvi
