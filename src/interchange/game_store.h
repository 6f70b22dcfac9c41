// Appending an imported game to the open database: the index and move records, and in
// a plus database its comments (into the numbered comment files) and the extended
// records. A failure leaves the database as it was.
#pragma once

#include <map>
#include <string>

#include "database/database_session.h"
#include "database/database_state.h"
#include "database/index_record.h"
#include "database/master_tables.h"
#include "database/plus_index_record.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// The database the import writes into and the tables header values are mapped onto.
struct ImportTarget {
  std::string idxPath;
  DatabaseKind kind = DatabaseKind::kPlain;
  const MasterTables* tables = nullptr;  // null: every code stays 0
  // Keeps the files open across the games of a batch, and with BatchAppends() gathers
  // them (the caller syncs it at the end); null: each store opens them.
  DatabaseSession* session = nullptr;
};

struct StoreOutcome {
  bool stored = false;
  std::int32_t gameNumber = 0;
  int commentsLost = 0;  // comments that did not fit the work file or the comment files
};

// Stores the game the game record holds. `comments` maps move entries (0 start, n move
// n, count + 1 end of game) to texts; they are kept only in a plus database, and only
// for entries the game still has.
StoreOutcome StoreImportedGame(const ImportTarget& target, TKifData& game,
                               const std::map<int, std::string>& comments, IndexRecord index,
                               PlusIndexRecord plus, UserMessages& messages);

}  // namespace sorvi
