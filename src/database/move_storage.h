// Storing and reading the records of one game: the .idx record with the .kif moves and
// their .kf2 overflow, and in a plus database the .ipx record with the .kpf block and its
// .kp2 overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/chain_bitmap.h"
#include "database/database_session.h"
#include "database/database_state.h"
#include "database/index_record.h"
#include "database/move_slots.h"
#include "database/plus_index_record.h"
#include "model/user_messages.h"

namespace sorvi {

// Pass as the game number to append a new game.
inline constexpr std::int32_t kAppendGame = 0;

// Each operation comes twice: on a DatabaseSession that keeps the files open (batches,
// the open database of a window), and on a path, which opens and closes the files for
// that one call. Neither syncs; DatabaseSession::Sync() does at the end of a batch.

// Writes game n (or appends it: kAppendGame, or n = number of .kif records + 1) and
// returns its number. The records are written before the header count; a failed append
// cuts the files back to their previous sizes. Unless infoOnly on an existing game the
// moves are written too; in a plus database slots 257-512 go to .kf2 under the record's
// chain number, which is allocated, kept or freed here and updated in `record`.
// In a plain database no overflow is kept: the game keeps its first 256 slots and its
// chain number is released.
std::optional<std::int32_t> StoreGame(DatabaseSession& db, IndexRecord& record,
                                      const MoveSlots& slots, std::int32_t n, bool infoOnly,
                                      UserMessages& messages);
std::optional<std::int32_t> StoreGame(const std::string& idxPath, DatabaseKind kind,
                                      IndexRecord& record, const MoveSlots& slots, std::int32_t n,
                                      bool infoOnly, UserMessages& messages);

// Writes the .ipx record of game n (or appends), and unless infoOnly on an existing game
// the .kpf block record and, when the record has a chain number, its .kp2 record.
std::optional<std::int32_t> StorePlusGame(DatabaseSession& db, const PlusIndexRecord& record,
                                          const PlusMoveBlock& block, bool infoOnly, std::int32_t n,
                                          UserMessages& messages);
std::optional<std::int32_t> StorePlusGame(const std::string& idxPath, const PlusIndexRecord& record,
                                          const PlusMoveBlock& block, bool infoOnly, std::int32_t n,
                                          UserMessages& messages);

// Slots of game n; slots 257-512 are zero when c is 0 or the overflow cannot be read.
// nullopt when the .kif has no record n - 1.
std::optional<MoveSlots> ReadMoveSlots(DatabaseSession& db, std::int32_t n, int c);
std::optional<MoveSlots> ReadMoveSlots(const std::string& idxPath, std::int32_t n, int c);

// The block of game n. nullopt (after "<.kpf path> 読込エラー！") when its .kpf record
// cannot be read; a missing .kp2 record leaves entries 256-511 zero.
std::optional<PlusMoveBlock> ReadPlusMoveBlock(DatabaseSession& db, std::int32_t n, int c,
                                               UserMessages& messages);
std::optional<PlusMoveBlock> ReadPlusMoveBlock(const std::string& idxPath, std::int32_t n, int c,
                                               UserMessages& messages);
bool WritePlusMoveBlock(DatabaseSession& db, std::int32_t n, int c, const PlusMoveBlock& block,
                        UserMessages& messages);
bool WritePlusMoveBlock(const std::string& idxPath, std::int32_t n, int c,
                        const PlusMoveBlock& block, UserMessages& messages);

// Read-modify-write of the entry of move m (1..512) of game n; handicapCode '0' for an
// even game. Nothing is written when the block cannot be read.
bool SetMoveComment(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                    std::uint8_t commentFile, std::uint16_t commentNumber, UserMessages& messages);
bool SetMoveTime(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                 std::uint16_t seconds, UserMessages& messages);

}  // namespace sorvi
