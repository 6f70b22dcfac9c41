// Finding games of the open database that are alike - on chosen index fields, on their
// moves or on their final position - without changing anything. The hits become the
// game list: the games of set 1, then those of set 2, and so on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "model/game_list_entry.h"
#include "model/user_messages.h"

namespace sorvi {

// The boxes of the duplicate search. The player box sets both sides; one side alone
// compares only that side's player.
struct DuplicateCriteria {
  bool sente = false;
  bool gote = false;
  bool date = false;
  bool result = false;
  bool tournament = false;
  bool gameInMatch = false;
  bool opening = false;
  bool handicap = false;
  bool moves = false;
  bool finalPosition = false;

  bool Players() const { return sente || gote; }
  bool Any() const;
};

enum class DuplicateMethod {
  kIndexFields,    // refined by moves or final position when one of them is chosen
  kFinalPosition,  // exact final positions only
  kMoves,          // moves only
};

DuplicateMethod ChooseDuplicateMethod(const DuplicateCriteria& c);

// Result, tournament, game in match, opening and handicap count only with the players
// or the date: without them the moves or the final position alone decide.
bool SecondaryFieldsEnabled(bool players, bool date, bool moves, bool finalPosition);

struct DuplicateSearchResult {
  std::int32_t sets = 0;             // 32-bit: a large database has more than 65,535
  std::vector<GameListEntry> games;  // the new list, set by set
  std::vector<std::int32_t> setOf;   // the set of each of `games`, from 1
  bool outOfMemory = false;
  bool readFailed = false;  // the .kif could not be opened
};

// Compares the games of `state.gameList` (the whole database in record order, as
// opening leaves it); .kif records are read from `state.idxPath`. Within a set the games
// keep the order of the sort; games that sort alike keep their list order.
// Reports the panel texts through `progress`.
DuplicateSearchResult FindDuplicateGames(const DatabaseState& state, const DuplicateCriteria& c,
                                         Progress& progress);

// The texts of the search (Shift-JIS).
extern const char kNoDatabaseForSearchMessage[];    // the command without an open database
extern const char kChooseDuplicateFieldsMessage[];  // no box is checked
extern const char kNoDuplicatesMessage[];
extern const char kSearchOutOfMemoryMessage[];
std::string DuplicatesFoundMessage(std::int64_t sets);

}  // namespace sorvi
