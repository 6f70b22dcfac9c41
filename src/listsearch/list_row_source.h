// Builds list rows from the open database: reads each game's move count, its detailed
// record (plus databases) and, for a position-search hit, the move played from the
// found position. One source keeps the files open for a page or a whole listing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "database/database_session.h"
#include "database/database_state.h"
#include "database/master_tables.h"
#include "listsearch/list_row.h"
#include "model/user_messages.h"

namespace sorvi {

class TKifData;

inline constexpr const char* kMoveFileErrorText = "Reset Error! No.01";

class ListRowSource {
 public:
  ListRowSource(const DatabaseState& state, const MasterTables& masters);
  ~ListRowSource();
  ListRowSource(const ListRowSource&) = delete;
  ListRowSource& operator=(const ListRowSource&) = delete;

  // False when the move file cannot be opened: rows then have no move counts.
  bool MovesReadable();
  RowFacts Facts(const GameListEntry& entry, InfoMode mode);
  std::string Row(const GameListEntry& entry, const ListColumnModes& modes,
                  std::size_t playerWidth);
  // The names as the row shows them (W = 12), trimmed: for the delete question.
  std::string SenteName(const GameListEntry& entry);
  std::string GoteName(const GameListEntry& entry);

 private:
  PlusIndexRecord ReadPlus(const GameListEntry& entry);
  std::string FoundMove(const GameListEntry& entry);

  const DatabaseState& state_;
  const MasterTables& masters_;
  DatabaseSession db_;
  std::unique_ptr<TKifData> game_;  // replays a game up to its found position
};

// Row texts of list indexes [first, first + count) clipped to the list; shows
// kMoveFileErrorText once when the move file cannot be opened.
std::vector<std::string> PageRows(const DatabaseState& state, const MasterTables& masters,
                                  std::size_t first, std::size_t count,
                                  const ListColumnModes& modes, UserMessages& messages);

}  // namespace sorvi
