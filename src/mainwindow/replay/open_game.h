// Opening a stored game for replay: the key line's fields, the game's records, its
// moves read into the game record with the full move list, and a history slot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "mainwindow/replay/shown_game.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

struct OpenedGame {
  ShownGame game;
  std::vector<std::string> fullList;  // move texts, then the result line
};

// Reads the game the key line names from the open database into `kif`, at its start
// position, and keeps it in history slot `intoSlot` (nullopt: the first free slot).
// nullopt, with `kif` untouched, when the line is not a key line, no database is open
// or the database has no such game. A broken record has been reported and opens as far
// as it could be read.
std::optional<OpenedGame> OpenStoredGame(std::string_view keyLine, const DatabaseState& state,
                                         const MasterTables* masters, TKifData& kif,
                                         std::optional<int> intoSlot, UserMessages& messages);

// The key line of the game list's entry `index` (as the game list makes it when the
// game is chosen); nullopt when there is no such entry or its number does not fit.
std::optional<std::string> ListEntryKeyLine(const DatabaseState& state, std::size_t index,
                                            const MasterTables& masters, UserMessages& messages);

}  // namespace sorvi
