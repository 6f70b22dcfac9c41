// The player names shown for a stored game: from the player table by number, or, in a
// plus database, the text names kept in the game's detailed record.
#pragma once

#include <cstdint>
#include <string>

#include "database/database_state.h"
#include "database/index_record.h"
#include "database/master_players.h"
#include "database/plus_index_record.h"
#include "model/user_messages.h"

namespace sorvi {

inline constexpr std::size_t kGamePlayerNameWidth = 24;

struct GamePlayerNames {
  std::string sente;
  std::string gote;
  bool operator==(const GamePlayerNames&) const = default;
};

// Per side: PlayerName of the number cut to 24 bytes when the number is non-zero or the
// database is plain; else the name stored in `plus`, padded to 24 bytes.
GamePlayerNames PlayerNamesOfGame(const PlayerTable& table, DatabaseKind kind,
                                  const IndexRecord& index, const PlusIndexRecord& plus);

// The two names of game n's detailed record, "(未登録)" for an empty one (and for both
// when the record cannot be read; the read error has been shown then).
GamePlayerNames PlusPlayerNames(const std::string& idxPath, std::int32_t gameNumber,
                                UserMessages& messages);

}  // namespace sorvi
