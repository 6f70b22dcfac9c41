// Saving the game entered or corrected in the main window: as a new game appended to
// the database, or over its own number. In a plus database the comments of the work file
// go into the comment files and the extended records follow; comments the old version
// used are freed only once the game is stored.
#pragma once

#include <string>
#include <string_view>

#include "database/database_state.h"
#include "mainwindow/entry/entry_game.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

struct EntrySave {
  std::string idxPath;
  DatabaseKind kind = DatabaseKind::kPlain;
  bool asNew = true;               // 棋譜新規保存; false: over entry.recordNumber
  std::string_view senteName;      // the names shown on the board (Shift-JIS)
  std::string_view goteName;
};

// Stores the game and fills entry.recordNumber, the chain number and the list entry
// from what was written. With entry.headerOnly a correction rewrites the header records
// and leaves the stored moves. False (after the messages) when nothing was stored.
bool SaveEnteredGame(const EntrySave& save, EntryGame& entry, TKifData& game, UserMessages& messages);

extern const char kGameSavedMessage[];  // "\r棋譜を保存しました！"

}  // namespace sorvi
