// The main window TForm1: start-up, settings and shutdown, the menu bar, the board area
// and file dropping. Replay, record entry and the board view come in their own files.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "mainwindow/close_query.h"
#include "mainwindow/settings.h"
#include "mainwindow/settings_io.h"
#include "mainwindow/startup_services.h"
#include "mainwindow/ui/long_lived_windows.h"
#include "mainwindow/ui/main_menus.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

class BoardWidget;
class MessageBoxes;
class TFormEnv;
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

class TForm1 : public QMainWindow {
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

  // Hook for the board view: applies Koma, Color, layout and Smooth to the board area.
  void ApplyBoardSettings();
  // Hook for the board view: loads the artwork of the current layout; false when missing.
  bool LoadBoardArtwork();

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
  void OpenLastDiagramBook();
  void ShowCaption(const std::string& suffix);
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
  BoardWidget* board_ = nullptr;
  MainMenus menus_;
  LongLivedWindows windows_;
  QTimer closeTimer_;  // CloseTimer: ends the program after an operation
  QTimer playTimer_;   // PlayTimer: automatic replay
};

}  // namespace sorvi
