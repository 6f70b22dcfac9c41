#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/main_window_usi_output.h"
#include "mainwindow/ui/main_window_marks_font.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

#include "database/master_files.h"
#include "listsearch/ui/form_itiran.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/last_database.h"
#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/form_env.h"
#include "mainwindow/ui/help_menu.h"
#include "mainwindow/ui/message_boxes.h"
#include "mainwindow/ui/single_instance.h"
#include "model/sjis.h"

namespace sorvi {

TForm1::TForm1(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      messageBoxes_(std::make_unique<MessageBoxes>(this)),
      programFolder_(options_.programFolder),
      settingsFile_(programFolder_ + std::string(kSettingsFileName)) {
  setObjectName("TForm1");
  messages_ = options_.messages ? options_.messages : messageBoxes_.get();
  questions_ = options_.questions ? options_.questions : messageBoxes_.get();
  if (options_.services == nullptr) {
    ownServices_ = std::make_unique<BasicStartupServices>(*messages_);
  }
  services_ = options_.services ? options_.services : ownServices_.get();
  singleInstance_ = std::make_unique<SingleInstance>(options_.lockFolder);

  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  setAcceptDrops(true);
  board_ = new BoardView(programFolder_, this);
  controls_ = new BoardControls(*board_);
  setCentralWidget(board_);
  statusBar();
  // The client area is the board view's layout; the window follows it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  menus_ = BuildMainMenus(menuBar());
  ConnectMenus();
  ConnectBoard();
  ConnectReplay();
  ConnectRecordEntry();
  ConnectMateSolver();
  ConnectExplorer();
  ConnectAnalysis();
  SetUpSound();
  closeTimer_.setInterval(500);
  closeTimer_.setSingleShot(false);
  connect(&closeTimer_, &QTimer::timeout, this, &TForm1::CloseTimerTimer);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateLongLivedWindows() {
  windows_ = sorvi::CreateLongLivedWindows(this);
  ConnectFtp();
  ConnectGameList();
  ConnectSearch();
  ConnectCommentWindow();
}

void TForm1::ConnectMenus() {
  connect(menus_.open, &QAction::triggered, this, &TForm1::MENU01_01Click);
  for (int i = 0; i < kRecentFileCount; ++i) {
    connect(menus_.recent[i], &QAction::triggered, this, [this, i] { RecentFileClick(i); });
  }
  connect(menus_.exit, &QAction::triggered, this, &TForm1::MENU01_99Click);
  connect(menus_.environment, &QAction::triggered, this, &TForm1::MENU_EnvironmentClick);
  connect(menus_.comment, &QAction::toggled, this, [this](bool checked) {
    settings_.form.comment = checked;
    CommentWindowFollows();
  });
  ConnectRebuildCommands();
  ConnectSpecialSearches();
  ConnectManageCommands();
  ConnectMasterDialogs();
  ConnectTextOutput();
  ConnectUsiOutput(*this, menus_.textOutput);
  ConnectImport();
  ConnectDiagrams();
  ConnectPrinting();
  ConnectDiagramBook();
  ConnectWeb();
  ConnectMarksFont(menus_.settings, programFolder_, *messages_, *questions_);
  (new HelpCommands(programFolder_, *messages_, this))->Connect(menus_.help);
}

void TForm1::ConnectRebuildCommands() {
  RebuildMenuContext rebuild{*messages_, *questions_};
  rebuild.window = this;
  rebuild.database = [this] {
    DatabaseState state;
    state.idxPath = services_->DatabasePath();
    state.kind = services_->IsPlusDatabase() ? DatabaseKind::kPlus : DatabaseKind::kPlain;
    return state;
  };
  rebuild.showsTextRecord = [this] { return databaseKind_ == 3; };
  rebuild.mayDiscardGame = [this] { return DiscardUnsavedRecord(); };
  // Game numbers have changed: the reopen clears the history as any open does, and the
  // shown game's number may name another game now.
  rebuild.reopen = [this] {
    OpenDatabaseFile(services_->DatabasePath(), false);
    NoGame();
  };
  rebuild.programFolder = programFolder_;
  rebuildCommands_ = new RebuildMenuCommands(std::move(rebuild), this);
  rebuildCommands_->Connect(menus_.plainRebuild);
  rebuildCommands_->Connect(menus_.plusRebuild);
}

void TForm1::ConnectManageCommands() {
  ManageMenuContext manage{*messages_};
  manage.window = this;
  manage.database = [this] {
    DatabaseState state;
    if (databaseKind_ == 3) return state;  // a text record file is no database
    state.idxPath = services_->DatabasePath();
    state.kind = services_->IsPlusDatabase() ? DatabaseKind::kPlus : DatabaseKind::kPlain;
    return state;
  };
  manage.mayDiscardGame = [this] { return DiscardUnsavedRecord(); };
  manage.players = [this]() -> const PlayerTable* {
    const MasterTables* tables = services_->LoadedMasterTables();
    return tables ? &tables->players : nullptr;
  };
  manage.open = [this](const std::string& idxPath) {
    OpenDatabaseFile(idxPath, false);
    NoGame();
  };
  manage.datFolder = [this] { return Opening().datFolder; };
  manage.switchDatFolder = [this](const std::string& folder) {
    settings_.shogi.datPath = Utf8ToSjisLossy(folder);
    services_->LoadMasterTables(folder, settings_.shogi.ksOrder,
                                !services_->DatabasePath().empty());
  };
  manageCommands_ = new FileManageCommands(std::move(manage), this);
  manageCommands_->Connect(menus_);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstActivation_) {
    firstActivation_ = false;
    // After the window has appeared, as the first activation would.
    QTimer::singleShot(0, this, &TForm1::FormActivate);
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  closed_ = true;
  event->accept();
}

// A drop opens a database as the open command does, so it is taken only while that
// command is enabled.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && menus_.open->isEnabled()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  if (!menus_.open->isEnabled()) return;
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  event->acceptProposedAction();
  FileDrop1FileDrop(files);
}

void TForm1::FileDrop1FileDrop(const QStringList& files) {
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  if (const auto chosen = ChooseDroppedDatabase(paths)) {
    OpenDatabaseFile(*chosen, false);
  } else {
    ImportDroppedFiles(paths);  // record files go into the open database
  }
}

void TForm1::RecentFileClick(int index) {
  const std::string path = settings_.shogi.recent[index];
  if (path.empty()) return;
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesCancel, RecentOpenQuestion(path)) !=
      Answer::kYes) {
    return;
  }
  OpenDatabaseFile(SjisToUtf8(path), false);
}

void TForm1::MENU01_01Click() {
  if (!DiscardUnsavedRecord()) return;
  DatabaseState shown;
  shown.idxPath = services_->DatabasePath();
  QFileDialog dialog(this, QString::fromUtf8(u8"棋譜ファイルを開く"),
                     QString::fromStdString(OpenDialogFolder(shown, programFolder_)));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Qt's own dialog, whose filters can match without case: databases copied from other
  // systems often carry upper-case extensions, and the captions name only *.ipx, *.idx.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setNameFilters({QString::fromUtf8(u8"Sorviﾌﾟﾗｽ･ｲﾝﾃﾞｯｸｽ(*.ipx)"),
                         QString::fromUtf8(u8"Sorviｲﾝﾃﾞｯｸｽ･ﾌｧｲﾙ(*.idx)")});
  if (openDialogHook) {
    openDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenDatabaseFile(dialog.selectedFiles().front().toStdString(), true);
}

DatabaseOpening TForm1::Opening() {
  ShogiSettings& shogi = settings_.shogi;
  return {*kifData_, shogi.recent, ResolveDatFolder(SjisToUtf8(shogi.datPath), programFolder_),
          shogi.ksOrder, *this};
}

OpenOutcome TForm1::OpenDatabaseFile(const std::string& fsPath, bool chosen) {
  if (!kifData_) return OpenOutcome::kNotOpened;  // a second copy that is quitting
  const OpenOutcome outcome = chosen ? services_->OpenChosenDatabase(fsPath, Opening())
                                     : services_->OpenDatabase(fsPath, true, Opening());
  if (outcome == OpenOutcome::kOpened) {
    // The list's head names the database as shown: the .ipx of a plus database.
    settings_.shogi.lastKifFile = settings_.shogi.recent.front();
    settings_.shogi.lastKifMode = databaseKind_ = 1;
    // The list now holds the new database's games: it starts again at its first page.
    if (windows_.itiran != nullptr) windows_.itiran->ResetPaging();
  }
  return outcome;
}

void TForm1::ShowTextRecordFile(const std::string& fsPath) {
  // Reading the record itself comes with the text-record viewer; the window is marked.
  settings_.shogi.lastKifFile = Utf8ToSjisLossy(fsPath);
  settings_.shogi.lastKifMode = databaseKind_ = 3;
  ShowCaption(CaptionSuffix(databaseKind_, settings_.shogi.lastKifFile));
}

void TForm1::ShowDatabaseMenus(DatabaseKind kind) { ShowKindMenus(menus_, kind); }

// The choice lists belong to the search windows and come with them.
void TForm1::RefreshChoiceLists() {}

void TForm1::ResetBoard() { NoGame(); }

void TForm1::SetCaptionSuffix(const std::string& suffix) { ShowCaption(suffix); }

void TForm1::ShowRecentFiles(const RecentFileList& recent) {
  sorvi::ShowRecentFiles(menus_, recent);
}

void TForm1::MENU01_99Click() { close(); }

void TForm1::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TForm1::ShowCaption(const std::string& suffix) {
  setWindowTitle(QString::fromUtf8(kApplicationTitle) + FromSjis(suffix));
}

int TForm1::ScreenWidth() const {
  if (!options_.screenSize.isEmpty()) return options_.screenSize.width();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().width() : 1024;
}

int TForm1::ScreenHeight() const {
  if (!options_.screenSize.isEmpty()) return options_.screenSize.height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().height() : 768;
}

void TForm1::MENU_EnvironmentClick() {
  const bool voiceAvailable = settings_.shogi.voiceType != 0;
  TFormEnv dialog(settings_, voiceAvailable, this);
  const std::string previousFolder = soundFolder_;
  connect(&dialog, &TFormEnv::auditionRequested, this, &TForm1::AuditionVoice);
  if (dialogHook) {
    dialogHook(dialog);
  } else {
    dialog.exec();
  }
  SetSoundFolder(previousFolder);
  if (dialog.result() != QDialog::Accepted) return;
  dialog.ApplyTo(settings_);
  settingsFile_.Update([this](IniFile& ini) { WriteEnvironmentKeys(settings_, ini); });
  // TimeDisp may have changed the rows of the move list, AutoCom the comment window.
  if (replay_) SyncMoveList(true);
  CommentWindowFollows();
  if (voiceAvailable) {
    const std::string voice = "WAV" + std::to_string(settings_.shogi.voiceType);
    SetSoundFolder(FindIgnoringCase(programFolder_, voice).value_or(programFolder_ + voice) + "/");
  }
  SetReadingFromSettings();
}

}  // namespace sorvi
