// Writing edited game headers back from the game list: one game's corrected header, and
// a batch change of every marked game. Both go through an undo journal, so a crash
// half-way leaves every record as it was or every record changed.
#pragma once

#include <cstddef>
#include <optional>

#include "database/database_state.h"
#include "database/master_players.h"
#include "listsearch/game_info.h"
#include "model/user_messages.h"

namespace sorvi {

struct StoredGameHeader {
  IndexRecord index;
  PlusIndexRecord plus;  // all zero in a plain database
};

// Game n's records as stored; nullopt (after the read-error message) when the .idx
// record cannot be read. An unreadable .ipx record gives a zero one, as elsewhere.
std::optional<StoredGameHeader> ReadGameHeader(const DatabaseState& state, std::int32_t n,
                                               UserMessages& messages);

// Rewrites the header of the game at list position `listIndex`: its .idx record, and in a
// plus database its .ipx record with the player names and the copies of the index
// fields brought up to date. The list entry follows (its mark and matched ply stay).
bool SaveGameHeader(DatabaseState& state, std::size_t listIndex, const StoredGameHeader& header,
                    const PlayerTable& players, UserMessages& messages);

// Writes the non-zero words of `batch` into the .idx record and the list entry of every
// marked game, in list order. Only the .idx changes; the copies in the .ipx stay.
// `progress` (may be null) hears of every 1000 entries gone through.
bool ApplyBatchChange(DatabaseState& state, const BatchChangeRecord& batch,
                      UserMessages& messages, Progress* progress = nullptr);

}  // namespace sorvi
