/*
 * Loads players, then tournaments only while a database is open, then openings; each loader
 * reports its own read problems.
 */
#include "database/master_tables.h"

namespace sorvi {

void LoadMasterTables(const std::string& datFolder, PlayerOrder order, bool databaseOpen,
                      MasterTables& tables, UserMessages& messages) {
  LoadPlayerTable(datFolder, order, tables.players, messages);
  if (databaseOpen) LoadTournamentTable(datFolder, tables.tournaments, messages);
  LoadOpeningTable(datFolder, tables.openings, messages);
}

}  // namespace sorvi
