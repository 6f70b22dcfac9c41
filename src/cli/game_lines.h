// The game lines `sorvi list` prints, shared by the commands that list games.
#pragma once

#include <string_view>

#include "cli/list_names.h"
#include "database/database_session.h"
#include "database/database_state.h"

namespace sorvi::cli {

// Prints one list line at a time, with the database's move file kept open.
class GameLinePrinter {
 public:
  GameLinePrinter(const DatabaseState& state, ListNames& names);
  // The line of `sorvi list`, then `suffix` (ASCII) before the line break.
  void Print(const GameListEntry& e, std::string_view suffix = {});

 private:
  DatabaseSession moves_;
  ListNames& names_;
};

// One line per entry of the state's game list.
void PrintGameLines(const DatabaseState& state, ListNames& names);

}  // namespace sorvi::cli
