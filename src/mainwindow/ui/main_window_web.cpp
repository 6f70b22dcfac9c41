// TForm1's web output: the board's double-click output, Ctrl+J (the record files asked
// for), Ctrl+Z (times to whole minutes), Ctrl+W (the web settings dialog), the live
// broadcast's question and upload timers, and the データ menu with its browser window.
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTime>
#include <QUrl>

#include "database/comment_file.h"
#include "database/file_messages.h"
#include "interchange/ui/form2.h"
#include "interchange/ui/form_web.h"
#include "interchange/ui/form_web_inf.h"
#include "interchange/ui/start_program.h"
#include "interchange/web_data_menu.h"
#include "interchange/web_output.h"
#include "interchange/web_settings_keys.h"
#include "mainwindow/ui/about_box.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"
#include "printing/ui/diagram_painter.h"

namespace sorvi {

namespace {

// These messages are Japanese UTF-8 literals, converted with Sjis before use because the message
// interfaces take Shift-JIS text (MessageBoxes converts it back with FromSjis); a leading \r puts
// the text on a new line after what comes before it.
constexpr char8_t kWebWritten[] = u8"\rWeb用棋譜を出力しました。";
constexpr char8_t kStartPosition[] = u8"開始盤面です。";
constexpr char8_t kIsMove[] = u8" です。";
constexpr char8_t kSendQuestion[] = u8"\r\r送信しますか？";
constexpr char8_t kPageRefused[] = u8"\rプログラムのフォルダの外のページは開けません。\r\r";
constexpr char8_t kScriptFilter[] = u8"Java Script ﾌｧｲﾙ (*.js)";

// The pictures of the phone pages, drawn by the window.
class WindowWebPictures : public WebPictures {
 public:
  std::function<bool(const std::string&)> phone;
  std::function<Outcome(const std::string&, int)> diagram;
  std::function<void(const std::string&)> converter;
  bool PhonePicture(const std::string& path) override { return phone(path); }
  Outcome DiagramBitmap(const std::string& path, int size) override { return diagram(path, size); }
  void StartConverter(const std::string& path) override { converter(path); }
};

std::string Sjis(const char8_t* text) { return Utf8ToSjisLossy(text); }

}  // namespace

// Both timers are single-shot: the send question waits 100 ms and the upload 1000 ms after being
// started. Ctrl+W is ignored while web functions are off, while Ctrl+Z always calls
// CutTimesToMinutes, which checks its own conditions.
void TForm1::ConnectWeb() {
  confirmFtpTimer_.setInterval(100);
  confirmFtpTimer_.setSingleShot(true);
  connect(&confirmFtpTimer_, &QTimer::timeout, this, &TForm1::ConfirmFtpTimerTimer);
  autoFtpTimer_.setInterval(1000);
  autoFtpTimer_.setSingleShot(true);
  connect(&autoFtpTimer_, &QTimer::timeout, this, &TForm1::AutoFtpTimerTimer);
  auto* settingsKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
  connect(settingsKey, &QShortcut::activated, this, [this] {
    if (settings_.dialogs.ftpFunc) WebSettingsClick();
  });
  auto* minutesKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  connect(minutesKey, &QShortcut::activated, this, [this] { CutTimesToMinutes(); });
  LoadDataMenu();
}

bool TForm1::WebFunctionsOn() const { return settings_.dialogs.ftpFunc; }

// Gathers the game on display for MakeWebGame. The extra plus value comes from entry_ while a
// record is being entered, otherwise from shown_. The comment readers are lambdas that copy the
// database path and the working flag, so they read from the same place however late they are
// called.
WebGame TForm1::ShownWebGame() {
  WebGameSource s;
  s.game = kifData_.get();
  s.rows = replay_->Lists().Visible();
  s.fullRows = replay_->Lists().Full();
  s.allMovesShown = replay_->Lists().Mode() == ListMode::kAllMoves;
  s.plusDatabase = services_->IsPlusDatabase();
  s.plus = entry_.inProgress ? entry_.plus : shown_.plus;
  s.senteName = shown_.senteName;
  s.goteName = shown_.goteName;
  const std::string database = services_->DatabasePath();
  // A record being entered, or not stored yet, keeps its comments in the work file.
  const bool working = GameBeingEntered();
  s.moveComment = [this, database, working](const MoveRecord& move) -> std::string {
    // A record being entered reads the work file by its slot; slot 0 and comment number 0 both
    // mean "no comment" and give an empty string without reading.
    if (working) {
      return move.workCommentSlot != 0
                 ? ReadComment(database, kWorkFile, move.workCommentSlot, *messages_)
                 : std::string();
    }
    return move.commentNumber != 0
               ? ReadComment(database, move.commentFile, move.commentNumber, *messages_)
               : std::string();
  };
  s.storedComment = [this, database](int file, int number) {
    return ReadComment(database, file, number, *messages_);
  };
  return MakeWebGame(s);
}

// now is the wall-clock time as "hh:mm", e.g. "14:05", and version becomes e.g. "Version "
// followed by ProgramVersion().
WebOutputContext TForm1::WebContext() const {
  WebOutputContext c;
  c.settings = &settings_;
  c.programFolder = programFolder_;
  c.now = QTime::currentTime().toString("hh:mm").toStdString();
  c.version = "Version " + ProgramVersion().toStdString();
  return c;
}

// Shows the write error for the failed path before returning the flag, so callers can stop with a
// plain return and the user has already been told.
bool TForm1::ReportWebResult(const WebOutputResult& result) {
  if (!result.ok) ShowWriteError(*messages_, Utf8ToSjisLossy(result.failedPath));
  return result.ok;
}

// Every output to the settings' files; false after the message of a file that failed.
bool TForm1::WriteWebOutputs() {
  const WebGame game = ShownWebGame();
  WindowWebPictures pictures;
  // An empty path counts as success without writing. Otherwise the 9x9 phone image is written as a
  // BMP at 4 bits per pixel.
  pictures.phone = [this](const std::string& path) {
    const QImage image = RenderPhoneImage(kifData_->pos, PhoneView::k9x9);
    return path.empty() || WriteBmpFile(path, ToBmpImage(image, 4));
  };
  // The user's diagram size is swapped for the requested one only while this picture is made and
  // is put back afterwards, whatever the outcome. A diagram that Prepare declines yields
  // kCancelled; a rendered one is also put on the clipboard and written with the colour setting's
  // bits per pixel.
  pictures.diagram = [this](const std::string& path, int size) {
    const int saved = settings_.diagram.size;
    settings_.diagram.size = size;
    WebPictures::Outcome outcome = WebPictures::Outcome::kCancelled;
    if (const std::optional<DiagramPicture> picture = Diagrams().Prepare(ShownDiagram())) {
      const QImage image = Diagrams().Render(*picture);
      QGuiApplication::clipboard()->setImage(image);
      const int bits = BitsPerPixelOfColourSetting(settings_.diagram.color);
      outcome = WriteBmpFile(path, ToBmpImage(image, bits)) ? WebPictures::Outcome::kWritten
                                                            : WebPictures::Outcome::kFailed;
    }
    settings_.diagram.size = saved;
    return outcome;
  };
  pictures.converter = [this](const std::string& path) {
    const QString program = QString::fromStdString(path);
    // When webProgramHook is set, it receives the converter program in place of StartProgram.
    if (webProgramHook) {
      webProgramHook(program, {});
    } else {
      StartProgram(program, {});
    }
  };
  return ReportWebResult(WriteAllWebOutputs(game, WebContext(), pictures));
}

// A double-click does nothing while web functions are off or the move list is empty.
void TForm1::ImgBanDblClick() {
  if (!WebFunctionsOn() || controls_->MoveList()->count() == 0) return;
  RunBoardWebOutput();
}

// A failed write has already been reported, so it just returns. Otherwise, with automatic sending
// on, the upload follows one second later via autoFtpTimer_; without it, the user gets an
// information message.
void TForm1::RunBoardWebOutput() {
  if (!WriteWebOutputs()) return;
  if (settings_.dialogs.ftpAuto) {
    autoFtpTimer_.start();
  } else {
    messages_->Show(MessageKind::kInformation, Sjis(kWebWritten));
  }
}

// Qt's own dialog is used rather than the native one, so webSaveDialogHook can drive it; a name
// typed without an extension gets ".js". Cancelling, selecting nothing or an empty path all give
// nullopt.
std::optional<std::string> TForm1::AskWebScriptPath() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromUtf8(reinterpret_cast<const char*>(kScriptFilter)));
  dialog.setDefaultSuffix(QStringLiteral("js"));
  if (webSaveDialogHook) {
    webSaveDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::string path = dialog.selectedFiles().front().toStdString();
  if (path.empty()) return std::nullopt;
  return path;
}

// Asks for two files in turn, the script and then the applet record, and stops at the first cancel
// or failed write. The game and context are made once before either dialog, so both files carry
// the same time stamp. The success message shows only when both are written.
void TForm1::WriteWebRecordAsked() {
  const WebGame game = ShownWebGame();
  const WebOutputContext context = WebContext();
  const std::optional<std::string> script = AskWebScriptPath();
  if (!script || !ReportWebResult(WriteWebScript(game, context, *script))) return;
  const std::optional<std::string> applet = AskWebScriptPath();
  if (!applet || !ReportWebResult(WriteAppletRecord(game, context, *applet))) return;
  messages_->Show(MessageKind::kInformation, Sjis(kWebWritten));
}

// Runs only with a database open and an applet output path set. Integer division drops the seconds
// of each move 1..moveCount: 125 s becomes 125 / 60 * 60 = 120 s, and 59 s becomes 0.
void TForm1::CutTimesToMinutes() {
  if (!DatabaseOpen() || settings_.dialogs.javaOutPathAp.empty()) return;
  for (int i = 1; i <= kifData_->moveCount; ++i) {
    MoveRecord& move = *kifData_->Move(i);
    move.time = static_cast<std::uint16_t>(move.time / 60 * 60);
  }
  UpdateTimePanel();
}

void TForm1::WebSettingsClick() {
  TFormWebInf dialog(this, programFolder_, settings_.dialogs.editor);
  dialog.Fill(settings_.dialogs);
  dialog.adjustSize();
  dialog.move(geometry().center() - dialog.rect().center());
  if (webInfDialogHook) {
    webInfDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // Settings change only on OK. The in-memory settings are updated before the file is written, so
  // a failed write still leaves the new values in use and names the settings file in the error.
  if (dialog.result() != QDialog::Accepted) return;
  dialog.Store(settings_.dialogs);
  const DialogOwnedSettings web = settings_.dialogs;
  if (!settingsFile_.Update([&web](IniFile& ini) { WriteWebSettingsKeys(web, ini); })) {
    ShowWriteError(*messages_, Utf8ToSjisLossy(settingsFile_.Path()));
  }
}

// The live broadcast: a move was entered and saved; ask whether to send it.
void TForm1::StartBroadcastQuestion() {
  // The question itself comes from ConfirmFtpTimerTimer once the 100 ms timer fires; with either
  // switch off, nothing is asked.
  if (settings_.dialogs.ftpFunc && settings_.dialogs.ftpAuto) confirmFtpTimer_.start();
}

// Builds the question from the selected move row. If its fifth character is a space, the first
// five characters (the move-number field) are cut, e.g. "  12 7g7f" becomes "7g7f". No valid
// selection means the start-position text. Yes writes everything via RunBoardWebOutput, which then
// starts the upload timer because ftpAuto is on.
void TForm1::ConfirmFtpTimerTimer() {
  confirmFtpTimer_.stop();
  const int row = replay_->Lists().Selection();
  const std::vector<std::string>& visible = replay_->Lists().Visible();
  std::string first = Sjis(kStartPosition);
  if (row >= 0 && row < static_cast<int>(visible.size())) {
    std::string text = visible[static_cast<std::size_t>(row)];
    if (text.size() >= 5 && text[4] == ' ') text.erase(0, 5);
    first = text + Sjis(kIsMove);
  }
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo, first + Sjis(kSendQuestion)) ==
      Answer::kYes) {
    RunBoardWebOutput();
  }
}

void TForm1::AutoFtpTimerTimer() {
  autoFtpTimer_.stop();
  // Without the FTP window there is nothing to upload.
  if (windows_.ftp == nullptr) return;
  windows_.ftp->PrepareUpload(true);
  windows_.ftp->show();
  windows_.ftp->StartUpload();
}

// The データ menu appears only when the loaded data says so and is placed just before the help menu.
// Each of the two submenus shows up to five items; an empty caption is replaced by its default and
// stored back into dataMenu_. Each action captures its submenu and item indices for ShowDataPage.
void TForm1::LoadDataMenu() {
  dataMenu_ = sorvi::LoadDataMenu(programFolder_);
  if (!dataMenu_.shown) return;
  QMenu* menu = new QMenu(QString::fromUtf8(u8"データ(&D)"), this);
  menu->setObjectName("MENU_Data");
  menuBar()->insertMenu(menus_.help->menuAction(), menu);
  const char8_t* defaults[2] = {u8"棋士紹介(&P)", u8"棋戦進行表(&K)"};
  for (int s = 0; s < 2; ++s) {
    DataSubmenu& sub = dataMenu_.submenus[static_cast<std::size_t>(s)];
    if (!sub.shown) continue;
    if (sub.caption.empty()) sub.caption = Sjis(defaults[s]);
    QMenu* submenu = menu->addMenu(FromSjis(sub.caption));
    for (int i = 0; i < 5; ++i) {
      const DataMenuItem& item = sub.items[static_cast<std::size_t>(i)];
      if (!item.shown) continue;
      QAction* action = submenu->addAction(FromSjis(item.caption));
      connect(action, &QAction::triggered, this, [this, s, i] { ShowDataPage(s, i); });
    }
  }
}

// Pages outside the program folder are refused with a warning that names them. Non-static pages,
// or any page while there is no browser window, go to the desktop's default handler (or
// webOpenUrlHook).
void TForm1::ShowDataPage(int submenu, int item) {
  const DataSubmenu& sub = dataMenu_.submenus[static_cast<std::size_t>(submenu)];
  const std::string& page = sub.items[static_cast<std::size_t>(item)].page;
  const std::optional<std::string> path = DataPagePath(programFolder_, page);
  if (!path) {
    // Only pages inside the program folder are opened.
    messages_->Show(MessageKind::kWarning, Sjis(kPageRefused) + page);
    return;
  }
  const QString file = QString::fromStdString(*path);
  if (!IsStaticPage(file) || windows_.web == nullptr) {
    if (webOpenUrlHook) {
      webOpenUrlHook(QUrl::fromLocalFile(file));
    } else {
      QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    return;
  }
  const QSize screen = QSize(ScreenWidth(), ScreenHeight());
  FormSettings& f = settings_.form;
  // Static pages open in the browser window at the saved bounds, corrected to fit the screen.
  // boundsClosed copies the window's final rectangle back into the form settings, and the main
  // window is lowered afterwards so the browser stays in front.
  const BrowserBounds b = CorrectBrowserBounds({f.webLeft, f.webTop, f.webWidth, f.webHeight},
                                               screen.width(), screen.height());
  windows_.web->boundsClosed = [this](const QRect& r) {
    settings_.form.webLeft = r.left();
    settings_.form.webTop = r.top();
    settings_.form.webWidth = r.width();
    settings_.form.webHeight = r.height();
  };
  windows_.web->ShowPage(FromSjis(BrowserCaption(sub.caption)), file,
                         QRect(b.left, b.top, b.width, b.height));
  lower();
}

}  // namespace sorvi
