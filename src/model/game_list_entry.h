// One listed game, built from its index record (see database/). Kept here because the
// game record's history slots remember the entry of each slot's game.
#pragma once

#include <cstdint>

namespace sorvi {

struct GameListEntry {
  std::int32_t recordNumber = 0;  // 1-based game number in the database
  std::int16_t chainNumber = 0;
  std::int16_t sentePlayer = 0;
  std::int16_t gotePlayer = 0;
  std::uint8_t tournament = 0;
  std::uint8_t subTournament = 0;
  std::uint8_t gameInMatch = 0;
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t opening = 0;
  std::uint8_t result = 0;
  std::uint8_t reserved = 0;
  std::uint8_t handicap = 0;     // handicap index 0..14
  std::int16_t matchedPly = -1;  // ply where a position search matched, -1 otherwise
  std::uint8_t selected = 0;     // marked in the list's multiple selection
};

}  // namespace sorvi
