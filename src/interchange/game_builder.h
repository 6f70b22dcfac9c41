// From a converted game to the game record and the two index records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/index_record.h"
#include "database/master_tables.h"
#include "database/plus_index_record.h"
#include "interchange/converted_game.h"
#include "model/kif_data.h"

namespace sorvi {

// The MoveCodes of the "K:" lines and their continuations, in order; nullopt when a
// piece is not four or five characters long.
std::optional<std::vector<std::string>> CollectMoveCodes(const std::vector<std::string>& lines);

// Empties the game record and sets up the start position of the handicap.
void ResetGameForHandicap(TKifData& game, char handicap);

// Plays the converted codes on the game record (which ResetGameForHandicap has
// prepared), at most 512 moves, and puts the times of the moves kept on it. False, with
// the game left unusable, when a code cannot be played: no piece of the side to move on
// the origin, the mover's own piece on the destination, or a malformed code.
// failedMove, when given, receives the number of the move that could not be played;
// codesRead the number of codes the lines hold (moves beyond the limit included).
bool BuildGameFromConverted(const ConvertedGame& converted, TKifData& game,
                            int* failedMove = nullptr, int* codesRead = nullptr);

// The last move entry whose time and comment are kept: the end-of-game entry after the
// last move, unless moves were dropped at the record's limit (their entries go too).
int LastKeptEntry(const ConvertedGame& converted, const TKifData& game);
// The same when the number of codes read is known.
int LastKeptEntry(int codesRead, const TKifData& game);

// The number of moves the database keeps of the game: 512 in an even game, 511 in a
// handicap game (its first slot is a placeholder).
int StoredMoveCount(const TKifData& game);

// Fills both records from the header and the played game; never fails. Without master
// tables every code stays 0. movesRead (when larger than the game's count) is the
// number of moves the record had before the game record's limit dropped the rest: the
// winner follows from it and the result takes its 以下 form.
void BuildIndexRecords(const ReaderHeader& header, const TKifData& game, const MasterTables* tables,
                       IndexRecord& index, PlusIndexRecord& plus, int movesRead = 0);

// The player name looked up in the player table: a rated name ('"' first) whole, others
// up to their first blank; spaces removed.
std::string PlayerLookupName(const std::string& text);

}  // namespace sorvi
