// The File menu's merge, sort and duplicate commands of both command sets: the dialogs
// that collect the user's choices, the message panel while the database is rebuilt and
// the reopening of a database that changed. The rebuilding itself is the database
// library's (rebuild_commands.h).
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "database/database_state.h"
#include "database/rebuild_commands.h"
#include "mainwindow/close_query.h"
#include "mainwindow/ui/main_menus.h"
#include "mainwindow/ui/progress_panel.h"
#include "mainwindow/ui/sort_order_dialog.h"
#include "model/user_messages.h"

namespace sorvi {

// What the commands need from the main window.
struct RebuildMenuContext {
  UserMessages& messages;
  Questions& questions;
  QWidget* window = nullptr;  // owns the dialogs and the message panel
  // The open database: path (file system) and kind; an empty path when none is open.
  std::function<DatabaseState()> database{};
  // True while a text record file is shown instead of a database (empty: never).
  std::function<bool()> showsTextRecord{};
  // Asks whether an unsaved game being entered may be discarded (empty: nothing to ask).
  std::function<bool()> mayDiscardGame{};
  // Reopens the open database, whose files the command has replaced.
  std::function<void()> reopen{};
  std::string programFolder{};  // file-system path
  // Mount point of the medium distributed data comes on (empty: FirstRemovableDrive).
  std::function<std::string()> removableDrive{};
};

class RebuildMenuCommands : public QObject {
  Q_OBJECT
 public:
  explicit RebuildMenuCommands(RebuildMenuContext context, QObject* parent = nullptr);
  ~RebuildMenuCommands() override;

  // Connects the items of one command set to the commands below.
  void Connect(const RebuildMenuSet& set);

  void Merge(MergeKind kind);   // 合併, 完全合併, 接合
  void DistributedMerge();      // 配布ﾃﾞｰﾀ併合
  void Sort(SortOrder order);   // 日付逆順, 日付昇順
  void RemoveIdenticalGames();  // 同一棋譜削除

  ProgressPanel& Panel() const { return *panel_; }

  // Answer the file picker and the sort-order dialog in tests instead of showing them.
  std::function<void(QFileDialog&)> fileDialogHook;
  std::function<void(SortOrderDialog&)> sortOrderDialogHook;

 private:
  using Command = std::function<bool(Progress&, UserMessages&)>;

  bool MayStart() const;
  // False (after the refusal) when no database is there to merge into.
  bool DatabaseIsOpen(const DatabaseState& state);
  std::optional<std::string> PickDatabase(const char8_t* title, const char8_t* filter,
                                          const std::string& folder, const char* fileName);
  std::optional<SortOrder> AskSortOrder();
  // Where the picker of distributed data starts; nullopt when the user cancels.
  std::optional<std::string> DistributedDataFolder();
  // Runs the command under the message panel and reopens the database it changed.
  void Run(const Command& command);

  RebuildMenuContext context_;
  QPointer<ProgressPanel> panel_;  // a child of the window, which may go first
};

}  // namespace sorvi
