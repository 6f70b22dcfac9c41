// The main window TForm1: start-up, settings and shutdown, the menu bar, the board view
// with its move list and buttons, and file dropping. Replay and record entry come in
// their own files.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "mainwindow/board/artwork_files.h"
#include "mainwindow/close_query.h"
#include "mainwindow/settings.h"
#include "mainwindow/settings_io.h"
#include "mainwindow/startup_services.h"
#include "mainwindow/ui/long_lived_windows.h"
#include "mainwindow/ui/main_menus.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

class QFileDialog;

namespace sorvi {

class BoardControls;
class BoardView;
class MessageBoxes;
class TFormEnv;
class TFormKoma;
class SingleInstance;

// The application title, and the main window's caption before a database is open.
inline constexpr char kApplicationTitle[] = "Sorvi for Win";

// What the window is started with; tests replace the parts that touch the desktop.
struct MainWindowOptions {
  std::string programFolder;         // UTF-8, trailing '/'
  QString lockFolder;                // the single-instance lock; empty = the user's runtime folder
  QSize screenSize;                  // empty = the primary screen
  UserMessages* messages = nullptr;  // empty = message boxes
  Questions* questions = nullptr;    // empty = message boxes
  StartupServices* services = nullptr;  // empty = BasicStartupServices
};

class TForm1 : public QMainWindow, public DatabaseWindow {
  Q_OBJECT
 public:
  explicit TForm1(MainWindowOptions options, QWidget* parent = nullptr);
  ~TForm1() override;

  // Window modes: 0 before the first activation, 12 replay, 4 position editing, −1 closing.
  static constexpr int kModeClosing = -1;
  static constexpr int kModeReplay = 12;

  bool Quitting() const { return quitting_; }
  int Mode() const { return mode_; }
  const Settings& CurrentSettings() const { return settings_; }
  Settings& MutableSettings() { return settings_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& SoundFolder() const { return soundFolder_; }
  bool SoundUsable() const { return soundUsable_; }
  const MainMenus& Menus() const { return menus_; }
  const LongLivedWindows& Windows() const { return windows_; }
  QTimer& CloseTimer() { return closeTimer_; }
  QTimer& PlayTimer() { return playTimer_; }

  // Creates the long-lived windows (after the main window, in their fixed order).
  void CreateLongLivedWindows();
  // Runs the environment dialog; `dialogHook` may answer it in tests.
  void MENU_EnvironmentClick();
  std::function<void(TFormEnv&)> dialogHook;

  // Puts the loaded layout into the window: menus, move list and buttons, the picture.
  void ApplyBoardSettings();
  // Loads the piece set named by Koma and the backgrounds for Color; false (after the
  // message) when a bitmap is missing.
  bool LoadBoardArtwork();

  BoardView& Board() const { return *board_; }
  BoardControls& Controls() const { return *controls_; }
  bool DataError() const { return dataError_; }

  // 表示 menu: 縮小/標準/拡大, 256色/ﾊｲｶﾗｰ, 駒変更 (`pieceSetDialogHook` may answer the
  // dialog in tests).
  void ChangeLayout(LayoutSize layout);
  void ChangeColour(int color);
  void MENU_PieceSetClick();
  std::function<void(TFormKoma&)> pieceSetDialogHook;

  // 棋譜読込: the file dialog (`openDialogHook` may answer it in tests), then opening.
  void MENU01_01Click();
  std::function<void(QFileDialog&)> openDialogHook;

  // DatabaseWindow: what opening a database changes in the window.
  void ShowTextRecordFile(const std::string& fsPath) override;
  void ShowDatabaseMenus(DatabaseKind kind) override;
  void RefreshChoiceLists() override;
  void ResetBoard() override;
  void SetCaptionSuffix(const std::string& suffix) override;
  void ShowRecentFiles(const RecentFileList& recent) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void FormClose();
  void CloseTimerTimer();
  void MENU01_99Click();
  void FileDrop1FileDrop(const QStringList& files);
  void ConnectMenus();
  void BringToFront();
  void OpenLastDatabase();
  void RecentFileClick(int index);
  DatabaseOpening Opening();
  // Opens with the history cleared (`chosen`: as the open command); an opened database
  // becomes the last file.
  OpenOutcome OpenDatabaseFile(const std::string& fsPath, bool chosen);
  void OpenLastDiagramBook();
  void ShowCaption(const std::string& suffix);
  void ConnectBoard();
  void ReportArtworkError(ArtworkError error);
  void OperationRequested(int slot);
  int ScreenWidth() const;
  int ScreenHeight() const;

  MainWindowOptions options_;
  std::unique_ptr<MessageBoxes> messageBoxes_;
  std::unique_ptr<StartupServices> ownServices_;
  UserMessages* messages_ = nullptr;
  Questions* questions_ = nullptr;
  StartupServices* services_ = nullptr;
  std::unique_ptr<SingleInstance> singleInstance_;

  std::string programFolder_;
  SettingsFile settingsFile_;
  Settings settings_;
  std::string soundFolder_;
  bool soundUsable_ = true;
  bool quitting_ = false;
  bool firstActivation_ = true;
  bool closed_ = false;  // FormClose has run
  bool dataError_ = false;
  bool gameListFilled_ = false;
  int mode_ = 0;
  int databaseKind_ = 1;

  std::unique_ptr<TKifData> kifData_;
  BoardView* board_ = nullptr;
  BoardControls* controls_ = nullptr;
  MainMenus menus_;
  LongLivedWindows windows_;
  QTimer closeTimer_;  // CloseTimer: ends the program after an operation
  QTimer playTimer_;   // PlayTimer: automatic replay
};

}  // namespace sorvi
