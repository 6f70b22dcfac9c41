// What the main window keeps about the game on display besides its moves: the fields
// of the key line it was opened with, its list entry and, in a plus database, its
// detailed index record. Texts are Shift-JIS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/master_openings.h"
#include "database/plus_index_record.h"
#include "model/game_list_entry.h"

namespace sorvi {

struct ShownGame {
  std::int32_t recordNumber = 0;  // 0 = no game
  std::string keyLine;
  std::string senteName;  // trimmed
  std::string goteName;
  std::string tournament;
  std::string tournamentDetail;
  std::string dateText;     // "YYYY年MM月DD日"
  std::string openingName;  // trimmed
  std::string gameNumber;   // two digits, "00" = none
  int firstPly = 0;
  int handicapIndex = 0;
  int result = 0;
  GameListEntry listEntry;
  PlusIndexRecord plus;  // zeros in a plain database
};

// The key line's fields with the opening named from `openings` (none: no name);
// nullopt when the line is not a key line.
std::optional<ShownGame> ShownGameFromKeyLine(std::string_view keyLine,
                                              const OpeningTable* openings);

}  // namespace sorvi
