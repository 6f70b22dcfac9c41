#include "mainwindow/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

#include "mainwindow/last_database.h"
#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/board_widget.h"
#include "mainwindow/ui/form_env.h"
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
  board_ = new BoardWidget(this);
  setCentralWidget(board_);
  statusBar();
  menus_ = BuildMainMenus(menuBar());
  ConnectMenus();
  closeTimer_.setInterval(500);
  closeTimer_.setSingleShot(false);
  connect(&closeTimer_, &QTimer::timeout, this, &TForm1::CloseTimerTimer);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateLongLivedWindows() { windows_ = sorvi::CreateLongLivedWindows(this); }

void TForm1::ConnectMenus() {
  connect(menus_.exit, &QAction::triggered, this, &TForm1::MENU01_99Click);
  connect(menus_.environment, &QAction::triggered, this, &TForm1::MENU_EnvironmentClick);
  connect(menus_.comment, &QAction::toggled, this,
          [this](bool checked) { settings_.form.comment = checked; });
  const auto colour = [this](int color) {
    settings_.form.color = color;
    ShowColourChecks(menus_, color);
    ApplyBoardSettings();
  };
  connect(menus_.color256, &QAction::triggered, this, [colour] { colour(0); });
  connect(menus_.highColor, &QAction::triggered, this, [colour] { colour(1); });
}

void TForm1::ApplyBoardSettings() {
  // The board view takes Koma, Color and Smooth from here once it is connected; the
  // placeholder board shows the record's position.
  if (kifData_) board_->SetPosition(kifData_->pos);
}

bool TForm1::LoadBoardArtwork() { return true; }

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

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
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
  const auto chosen = ChooseDroppedDatabase(paths, RealPathProbe());
  if (!chosen || !services_->OpenDatabase(*chosen)) return;
  const std::string setting = Utf8ToSjisLossy(*chosen);
  settings_.shogi.lastKifFile = setting;
  settings_.shogi.lastKifMode = databaseKind_ = 1;
  AddRecentFile(settings_.shogi.recent, setting);
  ShowRecentFiles(menus_, settings_.shogi.recent);
  ShowCaption(CaptionSuffix(1, setting));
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
  connect(&dialog, &TFormEnv::auditionRequested, this, [this](int voiceType) {
    // The sample reading itself comes with sound output; the folder follows the choice.
    soundFolder_ = FindIgnoringCase(programFolder_, "WAV" + std::to_string(voiceType))
                       .value_or(programFolder_ + "WAV" + std::to_string(voiceType)) +
                   "/";
  });
  if (dialogHook) {
    dialogHook(dialog);
  } else {
    dialog.exec();
  }
  soundFolder_ = previousFolder;
  if (dialog.result() != QDialog::Accepted) return;
  dialog.ApplyTo(settings_);
  settingsFile_.Update([this](IniFile& ini) { WriteEnvironmentKeys(settings_, ini); });
  if (voiceAvailable) {
    const std::string voice = "WAV" + std::to_string(settings_.shogi.voiceType);
    soundFolder_ = FindIgnoringCase(programFolder_, voice).value_or(programFolder_ + voice) + "/";
  }
}

}  // namespace sorvi
