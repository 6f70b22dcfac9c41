// Copying games from one database into another: appending a whole database (merge and
// join) and saving listed games. Each game gets new chain numbers in the target, and in
// a plus target new comment numbers (its comments are read from the source and written
// into the target's comment files). A copy that fails part-way, or is cut short by a
// crash, takes back every game it appended through the target's undo journal
// (undo_journal.h): the files are cut back, the chain and comment numbers it took freed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "database/move_slots.h"
#include "model/user_messages.h"

namespace sorvi {

// True when every chain number of the .kp2 is taken: a long game copied then keeps only
// its first 256 moves.
bool ChainTableFull(const std::string& kp2Path);

// Whether a game with these slots, stored under chainNumber, kept all its moves: false
// (after a write-error message) when it needed a chain number and did not get one
// although some were free, so the overflow failed to be written.
bool KeptWhole(const MoveSlots& slots, int chainNumber, const std::string& targetIdx,
               UserMessages& messages);

struct CopyResult {
  bool ok = false;
  std::int64_t copied = 0;
  int commentsLost = 0;  // could not be read from the source or stored in the target
};

// Appends every game of the database at sourceIdx to the target, whose kind is given.
// A plus target needs a plus source; a plain target takes the index records and moves
// of either kind. Refused (ok false, nothing written) when source and target are the
// same file set or the source is not a sound database.
CopyResult AppendDatabase(const std::string& sourceIdx, const std::string& targetIdx,
                          DatabaseKind targetKind, Progress& progress, UserMessages& messages);

enum class CopyTarget {
  kNew,           // no file of the set exists
  kExists,        // some file of the set exists: ask whether to append or overwrite
  kKindMismatch,  // an existing set of the other kind: refuse
};
// Any file of the target's set counts, not only its index.
CopyTarget CheckCopyTarget(DatabaseKind sourceKind, const std::string& targetIdx);

// "\rファイル形式が異なるため書込み出来ません！"
std::string KindMismatchText();

enum class CopyMode { kCreate, kAppend };

// Copies the listed games of the open database (all, or those marked as selected) in
// list order into targetIdx. kCreate (and a target without files) builds a new set of
// the source's kind beside the target and puts it in place of every file of the
// target's set only when complete (staged_set.h); kAppend refuses a set of the other
// kind.
CopyResult CopyGamesTo(const DatabaseState& state, const std::string& targetIdx, bool onlySelected,
                       CopyMode mode, Progress& progress, UserMessages& messages);

}  // namespace sorvi
