// The three master tables the main window owns, loaded together when a database is
// opened and after the DAT folder changes.
#pragma once

#include <string>

#include "database/master_openings.h"
#include "database/master_players.h"
#include "database/master_tournaments.h"
#include "model/user_messages.h"

namespace sorvi {

struct MasterTables {
  PlayerTable players;
  TournamentTable tournaments;
  OpeningTable openings;
};

// Loads all three from `datFolder`. The tournament table is loaded only while a
// database is open, as its choice lists exist only then.
void LoadMasterTables(const std::string& datFolder, PlayerOrder order, bool databaseOpen,
                      MasterTables& tables, UserMessages& messages);

}  // namespace sorvi
