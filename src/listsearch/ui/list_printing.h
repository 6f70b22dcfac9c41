// Printing the game list on a printer (or into a PDF file through the print dialog).
#pragma once

#include <QPrinter>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "listsearch/list_row.h"

namespace sorvi {

// Writes every listed game, 50 to a page, once per requested copy. False when the
// printer could not be started or a page could not be begun.
bool PrintGameList(QPrinter& printer, const DatabaseState& state, const MasterTables& masters,
                   const ListColumnModes& modes);

}  // namespace sorvi
