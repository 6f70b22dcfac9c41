// The File menu's commands on whole databases: new database, rename, DAT folder switch,
// conversion to plus, the player-number tool and the two backups. The dialogs and the
// message panel are here; the work is the database library's.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "database/database_state.h"
#include "database/master_players.h"
#include "database/ui/form_chg_fl_nm.h"
#include "mainwindow/ui/main_menus.h"
#include "mainwindow/ui/progress_panel.h"
#include "model/user_messages.h"

namespace sorvi {

// What the commands need from the main window.
struct ManageMenuContext {
  UserMessages& messages;
  QWidget* window = nullptr;  // owns the dialogs and the message panel
  // The open database: path (file system) and kind; an empty path when none is open.
  std::function<DatabaseState()> database{};
  // Asks whether an unsaved game being entered may be discarded (empty: nothing to ask).
  std::function<bool()> mayDiscardGame{};
  // The player table loaded now (null when none is).
  std::function<const PlayerTable*()> players{};
  // Opens the database `idxPath` the way the open command does (also to reopen it).
  std::function<void(const std::string& idxPath)> open{};
  // The DAT folder in use, and making `folder` the DAT folder with its tables reloaded.
  std::function<std::string()> datFolder{};
  std::function<void(const std::string& folder)> switchDatFolder{};
};

class FileManageCommands : public QObject {
  Q_OBJECT
 public:
  explicit FileManageCommands(ManageMenuContext context, QObject* parent = nullptr);
  ~FileManageCommands() override;

  // Enables the menu items and connects them to the commands below.
  void Connect(const MainMenus& menus);

  void NewDatabase();        // 新規作成
  void RenameDatabase();     // 棋譜ﾌｧｲﾙ名変更
  void SwitchDatFolder();    // DATﾌｧｲﾙ切替
  void ConvertToPlus();      // Sorvi→Sorviﾌﾟﾗｽ･ｺﾝﾊﾞｰﾄ
  void FillPlayerNumbers();  // 棋士番号一括設定
  void BackUpDatabase();     // バックアップ → 棋譜ファイル
  void BackUpDatFiles();     // バックアップ → DATファイル

  ProgressPanel& Panel() const { return *panel_; }

  // Answer the file and folder pickers and the rename dialog in tests instead of showing
  // them.
  std::function<void(QFileDialog&)> fileDialogHook;
  std::function<void(TFormChgFlNm&)> renameDialogHook;

 private:
  using Command = std::function<bool(Progress&, UserMessages&)>;

  bool MayStart() const;
  int Exec(QFileDialog& dialog);
  std::optional<std::string> PickBackupFolder(const std::string& start);
  // Runs the command under the message panel; true when it says the database changed.
  bool Run(const Command& command);

  ManageMenuContext context_;
  QPointer<ProgressPanel> panel_;  // a child of the window, which may go first
};

}  // namespace sorvi
