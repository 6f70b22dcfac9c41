// Reading a stored game into the in-memory game record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/database_session.h"
#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

class TKifData;

struct LoadGameRequest {
  std::int32_t gameNumber = 0;
  int chainNumber = 0;
  int handicapIndex = 0;
  bool fillLists = false;  // copy times and comments, build the move list lines
  int stopCount = 0;       // 0 = the whole game; s = also give the text of move s
};

struct LoadedGame {
  bool loaded = false;   // the game object was rebuilt
  bool complete = true;  // false when the record is broken (the moves before it stay)
  std::string text;      // move s's line, "999  終局" past the end, or empty
  // With fillLists: one notation line per move, then the result line.
  std::vector<std::string> moveLines;
};

// Rebuilds `game` from stored game n. Nothing is touched when n <= 0 or the .kif has no
// such record. A slot that is not a possible move, or a move the game rejects, ends the
// replay with "棋譜の一部が壊れています。\r\rこの棋譜は使用できません！". In a plus database
// times and comment references come from the game's block (zeros when it is unreadable).
// The game's result code is left as the caller set it and closes the move list.
LoadedGame LoadGame(DatabaseSession& db, const LoadGameRequest& request, TKifData& game,
                    UserMessages& messages);
LoadedGame LoadGame(const std::string& idxPath, DatabaseKind kind, const LoadGameRequest& request,
                    TKifData& game, UserMessages& messages);

}  // namespace sorvi
