// Opening a database: the check, the kind, the master tables, the game list, the window
// caption and the recent-file list. Every command that shows, changes or replaces a
// database ends here.
#pragma once

#include <string>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "database/recent_files.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// The parts of the main window that opening changes. The window implements it; tests
// record the calls.
class DatabaseWindow {
 public:
  virtual ~DatabaseWindow() = default;
  // The window now shows the single text record file `fsPath` (.kif) instead.
  virtual void ShowTextRecordFile(const std::string& fsPath) = 0;
  // The command sets of the kind (merge and sort sets; the player-number tool for plus).
  virtual void ShowDatabaseMenus(DatabaseKind kind) = 0;
  // Rebuilds the choice lists from the master tables just loaded.
  virtual void RefreshChoiceLists() = 0;
  // Another database replaced the shown one: empty board and move list.
  virtual void ResetBoard() = 0;
  // The text after the program title (Shift-JIS).
  virtual void SetCaptionSuffix(const std::string& suffix) = 0;
  virtual void ShowRecentFiles(const RecentFileList& recent) = 0;
};

// What opening reads and replaces; all owned by the main window (or a tool).
struct OpenDatabaseContext {
  DatabaseState& state;
  MasterTables& masters;
  TKifData& kifData;
  RecentFileList& recent;  // settings text (Shift-JIS)
  std::string datFolder;   // file-system path of the master files
  PlayerOrder playerOrder = PlayerOrder::kByName;
  DatabaseWindow& window;
  UserMessages& messages;
};

enum class OpenOutcome {
  kRefused,     // broken, read-only or half replaced; the message was shown (the old result 0)
  kOpened,      // the database is open (plain when its plus files are inconsistent)
  kTextRecord,  // a .kif text record file is shown
  kNotOpened,   // missing, not a database, or an .ipx of a database that is not plus
};

// Opens the .idx, .ipx or .kif at `fsPath` (a file-system path). With `clearHistory`
// the game record's history slots are emptied. A refused database leaves the state,
// tables and window as they were.
OpenOutcome OpenDatabase(const std::string& fsPath, bool clearHistory, OpenDatabaseContext& ctx);

// The File menu's open command after its file dialog: the shown database's comment work
// file is dropped, then `fsPath` opens with the history cleared.
OpenOutcome OpenChosenDatabase(const std::string& fsPath, OpenDatabaseContext& ctx);

// "　（棋譜ファイル： " + shownPath + "）", shownPath in settings text.
std::string DatabaseCaption(const std::string& shownPath);
// The path the caption and the recent list name: the .ipx of a plus database, else the
// .idx (file-system path).
std::string ShownDatabasePath(const DatabaseState& state);
// Where the open dialog starts: the open database's folder, else the program's.
std::string OpenDialogFolder(const DatabaseState& state, const std::string& programFolder);

// Shown when an .idx opens whose plus files do not match it (the database is opened as
// plain, so that it can be converted again).
std::string PlusFilesMismatchMessage(const std::string& shownPath);
// Shown when a rebuild's replacement of the files was interrupted and cannot be
// finished now (the set on disk is part old, part new), so the database is refused.
std::string PendingReplaceFailedMessage(const std::string& shownPath);

}  // namespace sorvi
