// The GameKeyLine: the 152-byte Shift-JIS line that hands one game from the game list
// to the main window and is kept in the game record's history slots.
//
//   columns  content                        columns  content
//   1-6      record number "%06d"           112-121  ten spaces
//   7-9      three spaces                   122-127  record number again
//   10-33    sente name, 24 bytes           128-139  "000000000000"
//   34-57    gote name, 24 bytes            140      result code
//   58-77    tournament name, 20 bytes      141-143  opening code
//   78-97    tournament detail, 20 bytes    144-145  "00"
//   98-111   date "YYYY年MM月DD日"           146-148  matched ply ("000" for <= 0)
//                                           149-150  handicap index
//                                           151-152  game number in the match
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "database/plus_index_record.h"
#include "model/game_list_entry.h"

namespace sorvi {

inline constexpr std::size_t kGameKeyLineBytes = 152;
// Record numbers have six columns.
inline constexpr std::int32_t kMaxKeyLineRecord = 999'999;

// The line of `entry`. In a plus database `plus` is the game's detailed record (its text
// names stand in for player number 0); a plain database ignores it. nullopt when the
// record number does not fit its six columns, as the line would name another game.
std::optional<std::string> MakeGameKeyLine(const GameListEntry& entry, const MasterTables& masters,
                                           DatabaseKind kind, const PlusIndexRecord& plus);

struct GameKeyFields {
  std::int32_t recordNumber = 0;
  std::string senteName;         // 24 bytes as stored, padding included
  std::string goteName;          // 24 bytes
  std::string tournamentName;    // 20 bytes
  std::string tournamentDetail;  // 20 bytes
  std::string dateText;          // "YYYY年MM月DD日"
  int year = 0;
  int month = 0;
  int day = 0;
  int result = 0;
  int opening = 0;
  int firstPly = 0;
  int handicap = 0;
  int gameInMatch = 0;
};

// The fields of a line; nullopt when it is not 152 bytes or a number column holds
// anything but digits.
std::optional<GameKeyFields> ParseGameKeyLine(std::string_view line);

}  // namespace sorvi
