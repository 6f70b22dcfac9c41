// The game list's commands that change the database: deleting games and moving a game
// one place up or down. Each asks its questions through UserMessages, changes the
// database first and then the list, so the two always agree.
#pragma once

#include <cstddef>
#include <string>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "model/user_messages.h"

namespace sorvi {

enum class SelectionMode { kSingle, kMulti };

extern const char kNoGameToDeleteText[];
extern const char kNoSpaceToDeleteText[];

// "「sente」 x 「gote」 の\r 棋譜を削除します！\r\rよろしいですか？"
std::string SingleDeleteQuestion(const std::string& sente, const std::string& gote);
// "選択された n個の棋譜を削除します。\r\rよろしいですか？"
std::string MultiDeleteQuestion(std::size_t count);

struct DeleteRequest {
  SelectionMode mode = SelectionMode::kSingle;
  std::size_t highlighted = 0;  // 0-based list index (single mode)
  bool ask = true;              // false: Ctrl+Alt+D, no question
};

// Deletes the highlighted game (single) or every marked game (multi) from the database
// and the list. False when nothing was deleted: declined, nothing marked, too little
// free space for the rebuild, or the rebuild failed.
bool DeleteFromList(DatabaseState& state, const MasterTables& masters, const DeleteRequest& request,
                    UserMessages& messages);

// Swaps the game at list index k with the one before it (step -1) or after it (+1) in
// the database and in the list. False (nothing changed) at either end of the list.
bool MoveListedGame(DatabaseState& state, std::size_t k, int step, UserMessages& messages);

}  // namespace sorvi
