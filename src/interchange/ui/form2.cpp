/*
 * Lets the user edit the numbered upload destinations from MULTIFTP.INI and sends the output to
 * them on a worker thread. PrepareUpload must run first: it builds the password vault, loads the
 * settings and fills the window. Registering writes one destination and its password back, and
 * closing the dialog through done saves everything. A transfer starts from the send button, or
 * from a single-shot timer half a second after StartUpload. The worker works on a copy of the
 * settings, posts its status through queued calls and hands its reports over in TransferFinished,
 * which starts once more if another request came in meanwhile.
 */
#include "interchange/ui/form2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include "model/sjis.h"
#include "model/user_messages.h"
#include "upload/curl_ftp_session.h"
#include "upload/ui/keychain_password_store.h"

namespace sorvi {

namespace {

constexpr char8_t kNoName[] = u8"\rＦＴＰ名称を入力してください。";
constexpr char8_t kChooseFolder[] = u8"転送元のフォルダを指定して下さい。";
constexpr char8_t kNoStore[] =
    u8"\r\rパスワードを安全に保存する資格情報ストアが\rこのデスクトップでは使えません。";
constexpr char8_t kRunOnly[] =
    u8"\rパスワードはプログラムを終了するまでの間だけ使われます。"
    u8"\r（MULTIFTP.INI には書き込みません。）";
constexpr char8_t kPasswordNotSaved[] = u8"\rパスワードを保存できませんでした。";
constexpr char8_t kPassMoved[] =
    u8"\rMULTIFTP.INI にあったパスワードをファイルから取り除きました。";
constexpr char8_t kWriteFailed[] = u8"\rMULTIFTP.INI を書き込めませんでした。";

// Conversions between QString, UTF-8 literals and the Shift-JIS strings that the settings and
// messages hold; the S direction is lossy for characters Shift-JIS cannot encode.
QString U(const char8_t* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }
QString Q(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string S(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }
std::string Sjis(std::u8string_view text) { return Utf8ToSjisLossy(text); }

// Message boxes centred on the window.
class WindowMessages : public UserMessages {
 public:
  explicit WindowMessages(QWidget* owner) : owner_(owner) {}
  // Only kInformation gets an information box; every other kind is shown as a warning.
  void Show(MessageKind kind, const std::string& text) override {
    const QString body = Q(text);
    const QString title = owner_->windowTitle();
    if (kind == MessageKind::kInformation) {
      QMessageBox::information(owner_, title, body);
    } else {
      QMessageBox::warning(owner_, title, body);
    }
  }
  // The buttons argument is ignored: the question box offers its default Yes and No, and anything
  // but Yes counts as a refusal.
  bool Confirm(const std::string& text, ConfirmButtons) override {
    return QMessageBox::question(owner_, owner_->windowTitle(), Q(text)) == QMessageBox::Yes;
  }

 private:
  QWidget* owner_;
};

// Status texts from the worker, shown on the window's thread.
class PostedProgress : public UploadProgress {
 public:
  // Holds pointers into the form; the worker that owns this object is always joined before the
  // form goes away, so they stay valid for its whole life.
  PostedProgress(QObject* window, QLabel* const* panels, const std::atomic<bool>& cancel)
      : window_(window), panels_(panels), cancel_(cancel) {}
  // Panel 0 goes to the first label and any other number to the second, so a panel of 5 still
  // lands on panels_[1]. The text is converted here on the worker thread, and only setText is
  // queued to the window's thread, since widgets may be touched only there.
  void Status(int panel, const std::string& text) override {
    QLabel* label = panels_[panel == 0 ? 0 : 1];
    const QString shown = Q(text);
    QMetaObject::invokeMethod(
        window_, [label, shown] { label->setText(shown); }, Qt::QueuedConnection);
  }
  // Reads the form's own cancel_ flag, which CancelTransfer sets.
  bool Cancelled() const override { return cancel_.load(); }

 private:
  QObject* window_;
  QLabel* const* panels_;
  const std::atomic<bool>& cancel_;
};

// Builds the combo entry from a two-digit number and the name, e.g. 3 and "srv" give "03:srv".
std::string ListLine(int n, const FtpDestination& d) {
  char number[4];
  std::snprintf(number, sizeof number, "%02d", n);
  return std::string(number) + ":" + d.name;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm2");
  setWindowTitle(U(u8"マルチＦＴＰクライアント"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  BuildControls();
  // The timer behind StartUpload is a half-second single shot that presses the send button.
  // Starting it again while it runs restarts the wait, so requests that come close together give
  // one transfer.
  startTimer_.setSingleShot(true);
  startTimer_.setInterval(500);
  connect(&startTimer_, &QTimer::timeout, this, &TForm2::StartBtnClick);
  // Ctrl+X shows the full layout and Ctrl+Z the compact one.
  auto* expand = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_X), this);
  connect(expand, &QShortcut::activated, this, [this] { SetCompact(false); });
  auto* shrink = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  connect(shrink, &QShortcut::activated, this, [this] { SetCompact(true); });
  // Fixes the size before anything is loaded; PrepareUpload picks the real layout.
  SetCompact(false);
}

// Joins any running worker first: the worker uses this form's members, and destroying a
// std::thread that is still joinable terminates the program.
TForm2::~TForm2() { CancelTransfer(); }

void TForm2::BuildControls() {
  auto* top = new QVBoxLayout(this);
  auto* pick = new QHBoxLayout;
  pick->addWidget(new QLabel(U(u8"転送先サーバー"), this));
  destinations_ = new QComboBox(this);
  destinations_->setObjectName("ComboDst");
  pick->addWidget(destinations_, 1);
  top->addLayout(pick);

  destinationPanel_ = new QWidget(this);
  auto* grid = new QGridLayout(destinationPanel_);
  grid->setContentsMargins(0, 0, 0, 0);
  // Puts a label in column 0 and an edit spanning columns 1 and 2 of a grid row, under the
  // destination panel, so SetCompact hides them together.
  const auto field = [this, grid](int row, const char8_t* label, const char* object) {
    grid->addWidget(new QLabel(U(label), destinationPanel_), row, 0);
    auto* edit = new QLineEdit(destinationPanel_);
    edit->setObjectName(object);
    grid->addWidget(edit, row, 1, 1, 2);
    return edit;
  };
  name_ = field(0, u8"ＦＴＰ名称：", "EditName");
  addr_ = field(1, u8"ＦＴＰアドレス：", "EditAddr");
  dir_ = field(2, u8"転送フォルダ：", "EditDir");
  user_ = field(3, u8"FTPﾕｰｻﾞｰID：", "EditUser");
  pass_ = field(4, u8"FTPﾊﾟｽﾜｰﾄﾞ：", "EditPass");
  pass_->setEchoMode(QLineEdit::Password);
  trans_ = new QCheckBox(U(u8"ＦＴＰ転送を行う"), destinationPanel_);
  trans_->setObjectName("CheckTrans");
  grid->addWidget(trans_, 5, 1);
  ftps_ = new QCheckBox(U(u8"FTPS（明示的TLS）で接続する"), destinationPanel_);
  ftps_->setObjectName("CheckFtps");
  grid->addWidget(ftps_, 5, 2);
  auto* own =
      new QGroupBox(U(u8"転送元フォルダ（固有）---指定しない場合は下の共通転送元フォルダを使用"),
                    destinationPanel_);
  auto* ownRow = new QHBoxLayout(own);
  fdr2_ = new QCheckBox(own);
  fdr2_->setObjectName("CheckFdr2");
  dir2_ = new QLineEdit(own);
  dir2_->setObjectName("EditDir2");
  dir2Browse_ = new QPushButton(U(u8"参照..."), own);
  ownRow->addWidget(fdr2_);
  ownRow->addWidget(dir2_, 1);
  ownRow->addWidget(dir2Browse_);
  grid->addWidget(own, 6, 0, 1, 3);
  top->addWidget(destinationPanel_);

  regist_ = new QPushButton(U(u8"登　録"), this);
  regist_->setObjectName("BtnRegist");
  auto* registRow = new QHBoxLayout;
  registRow->addStretch();
  registRow->addWidget(regist_);
  top->addLayout(registRow);

  auto* common = new QGroupBox(U(u8"共通転送元フォルダ"), this);
  auto* commonRow = new QHBoxLayout(common);
  orgDir_ = new QLineEdit(common);
  orgDir_->setObjectName("EditOrgDir");
  orgBrowse_ = new QPushButton(U(u8"参照..."), common);
  commonRow->addWidget(orgDir_, 1);
  commonRow->addWidget(orgBrowse_);
  top->addWidget(common);

  start_ = new QPushButton(U(u8"転送開始"), this);
  start_->setObjectName("BtnStart");
  top->addWidget(start_);
  top->addStretch();

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new QLabel(status);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    status->addWidget(panels_[i], 1);
  }
  top->addWidget(status);

  // The combo's index counts from 0 while destinations count from 1, so entry 0 shows destination
  // 1.
  connect(destinations_, &QComboBox::activated, this,
          [this](int index) { ShowDestination(index + 1); });
  // The own source folder edit and its browse button can be used only while its box is ticked;
  // ShowDestination sets the same state whenever a destination is shown.
  connect(fdr2_, &QCheckBox::toggled, this, [this](bool on) {
    dir2_->setEnabled(on);
    dir2Browse_->setEnabled(on);
  });
  connect(regist_, &QPushButton::clicked, this, &TForm2::RegistBtnClick);
  connect(dir2Browse_, &QPushButton::clicked, this, [this] { BrowseFolder(dir2_); });
  connect(orgBrowse_, &QPushButton::clicked, this, [this] { BrowseFolder(orgDir_); });
  connect(start_, &QPushButton::clicked, this, &TForm2::StartBtnClick);
}

void TForm2::SetProgramFolder(const std::string& folder) { programFolder_ = folder; }

// Dropping the vault makes the next PrepareUpload build a new one over this store, or over the
// default credential store when this is null.
void TForm2::SetPasswordStore(PasswordStore* store) {
  store_ = store;
  vault_.reset();
}

void TForm2::SetSessionFactory(SessionFactory factory) { sessionFactory_ = std::move(factory); }

void TForm2::SetMessages(UserMessages* messages) { messages_ = messages; }

// Uses the injected messages when set; otherwise uses message boxes owned by this form, made on
// first use.
UserMessages& TForm2::Messages() {
  if (messages_ != nullptr) return *messages_;
  if (!ownMessages_) ownMessages_ = std::make_unique<WindowMessages>(this);
  return *ownMessages_;
}

// Joins the folder and the file name with exactly one added '/', e.g. "/opt/sorvi" gives
// "/opt/sorvi/" and then the name; an empty folder leaves the bare name.
std::string TForm2::IniPath() const {
  std::string path = programFolder_;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + kMultiFtpFileName;
}

// Compact hides the destination panel and disables registering and the common folder, so only
// sending and the status remain. The width is fixed at 460 and the height at 235 or 440.
void TForm2::SetCompact(bool compact) {
  compact_ = compact;
  destinationPanel_->setVisible(!compact);
  regist_->setEnabled(!compact);
  orgDir_->setEnabled(!compact);
  orgBrowse_->setEnabled(!compact);
  setFixedSize(460, compact ? kCompactHeight : kExpandedHeight);
}

void TForm2::PrepareUpload(bool automatic) {
  // The vault is built once per store and kept across calls; without an injected store, the form
  // makes and owns a credential-store one.
  if (!vault_) {
    if (store_ == nullptr) {
      if (!ownStore_) ownStore_ = std::make_unique<KeychainPasswordStore>();
      store_ = ownStore_.get();
    }
    vault_ = std::make_unique<PasswordVault>(*store_);
  }
  // Each call reloads the file, so edits that were never registered are dropped and the window
  // starts again at destination 1.
  LoadedMultiFtp loaded = LoadMultiFtp(IniPath(), *vault_);
  settings_ = std::move(loaded.settings);
  loaded_ = true;
  orgDir_->setText(Q(settings_.sourceDir));
  destinations_->clear();
  for (int n = 1; n <= kFtpDestinationCount; ++n) {
    destinations_->addItem(Q(ListLine(n, settings_.destinations[static_cast<std::size_t>(n - 1)])));
  }
  ShowDestination(1);
  // The size is set before centring so that the move uses the final rectangle.
  SetCompact(automatic);
  // Places this window's centre on the parent's centre; without a parent the window stays where it
  // is.
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  // A false passRemoved is shown as the MULTIFTP.INI write warning.
  if (!loaded.passRemoved) Messages().Show(MessageKind::kWarning, Sjis(kWriteFailed));
  // Passwords loaded but not kept in the store give the one-time warning.
  if (!loaded.unsavedPasswords.empty()) WarnPasswordsNotKept(kPassMoved);
}

// Shows the store warning at most once in the life of this form, whichever path asks first; the
// flag is never cleared.
void TForm2::WarnPasswordsNotKept(const std::u8string& lead) {
  if (warnedNoStore_) return;
  warnedNoStore_ = true;
  Messages().Show(MessageKind::kWarning, Sjis(lead) + Sjis(kNoStore) + Sjis(kRunOnly));
}

// n counts from 1 and indexes settings_.destinations at n - 1.
void TForm2::ShowDestination(int n) {
  shown_ = n;
  destinations_->setCurrentIndex(n - 1);
  const FtpDestination& d = settings_.destinations[static_cast<std::size_t>(n - 1)];
  name_->setText(Q(d.name));
  addr_->setText(Q(d.addr));
  dir_->setText(Q(d.dir));
  user_->setText(Q(d.user));
  // The password goes in as it is held, without the Shift-JIS conversion the other fields get.
  pass_->setText(QString::fromStdString(d.password));
  trans_->setChecked(d.trans);
  ftps_->setChecked(d.ftps);
  fdr2_->setChecked(d.fdr2);
  dir2_->setText(Q(d.dir2));
  dir2_->setEnabled(d.fdr2);
  dir2Browse_->setEnabled(d.fdr2);
}

void TForm2::RegistBtnClick() {
  const std::string name = S(name_->text().trimmed());
  // A name is required after trimming; without one nothing is changed and focus returns to the
  // name field.
  if (name.empty()) {
    Messages().Show(MessageKind::kWarning, Sjis(kNoName));
    name_->setFocus();
    return;
  }
  FtpDestination& d = settings_.destinations[static_cast<std::size_t>(shown_ - 1)];
  d.name = name;
  d.addr = S(addr_->text().trimmed());
  d.dir = S(dir_->text().trimmed());
  d.user = S(user_->text().trimmed());
  d.trans = trans_->isChecked();
  d.ftps = ftps_->isChecked();
  d.fdr2 = fdr2_->isChecked();
  d.dir2 = S(dir2_->text().trimmed());
  // The password is kept without Shift-JIS conversion and compared with the held one before it is
  // overwritten, so the vault is touched only when the password changed.
  const std::string password = pass_->text().trimmed().toStdString();
  const bool passwordChanged = password != d.password;
  d.password = password;
  // Writes only the shown destination's section; a failure is reported, but the settings in memory
  // keep the new values.
  if (!SaveDestination(IniPath(), shown_, d))
    Messages().Show(MessageKind::kWarning, Sjis(kWriteFailed));
  // The vault exists only after PrepareUpload. An empty password still goes to the vault so the
  // old one is dropped, and its status is then ignored. An unavailable store gives the one-time
  // warning; any other failure gives a warning every time.
  if (passwordChanged && vault_) {
    const StoreStatus kept = vault_->Put(DestinationSection(shown_), password);
    if (password.empty()) {
      // Nothing to keep: a failure to forget the old one changes nothing this run.
    } else if (kept == StoreStatus::kUnavailable) {
      WarnPasswordsNotKept(kPasswordNotSaved);
    } else if (kept != StoreStatus::kOk) {
      Messages().Show(MessageKind::kWarning, Sjis(kPasswordNotSaved) + Sjis(kRunOnly));
    }
  }
  // Refreshes the combo entry so a renamed destination shows at once.
  destinations_->setItemText(shown_ - 1, Q(ListLine(shown_, d)));
}

void TForm2::BrowseFolder(QLineEdit* field) {
  const QString folder = QFileDialog::getExistingDirectory(this, U(kChooseFolder), field->text());
  // A cancelled dialog returns an empty string, which leaves the field as it was.
  if (!folder.isEmpty()) field->setText(folder);
}

void TForm2::StartUpload() { startTimer_.start(); }

void TForm2::StartBtnClick() {
  if (Transferring()) {
    // A live broadcast asked again while the last move is still on its way: the newer
    // output goes as soon as this transfer ends.
    startAgain_ = true;
    return;
  }
  start_->setEnabled(false);
  setCursor(Qt::BusyCursor);
  // The common folder is read from its edit at each start, so the worker uses the current text
  // even if it was never saved.
  settings_.sourceDir = S(orgDir_->text().trimmed());
  // Without an injected factory, each transfer uses a libcurl session with default timeouts that
  // polls the same cancel flag.
  SessionFactory factory = sessionFactory_;
  if (!factory) {
    factory = [](std::function<bool()> cancelled) -> std::unique_ptr<FtpSession> {
      return std::make_unique<CurlFtpSession>(FtpTimeouts{}, std::move(cancelled));
    };
  }
  // Both are reset before the thread starts; from here until the join, only the worker writes
  // workerReports_.
  cancel_ = false;
  workerReports_.clear();
  // The worker gets its own copy of settings_, so edits made in the window while it runs do not
  // reach it. Its last step queues TransferFinished onto the window's thread.
  worker_ = std::thread([this, factory, settings = settings_] {
    PostedProgress progress(this, panels_, cancel_);
    std::unique_ptr<FtpSession> session = factory([this] { return cancel_.load(); });
    workerReports_ = RunTransfer(settings, *session, progress);
    QMetaObject::invokeMethod(
        this, [this] { TransferFinished(); }, Qt::QueuedConnection);
  });
}

void TForm2::TransferFinished() {
  if (!worker_.joinable()) return;  // already ended by closing the window
  // The worker queued this call as its last step, so the join returns as soon as the thread ends.
  worker_.join();
  reports_ = std::move(workerReports_);
  unsetCursor();
  start_->setEnabled(true);
  const std::string problems = UploadProblemsText(reports_);
  if (!problems.empty()) Messages().Show(MessageKind::kWarning, problems);
  // A request that arrived during the transfer starts a new one now and keeps the window open;
  // only a run with no such request closes the dialog as accepted.
  if (startAgain_) {
    startAgain_ = false;
    StartBtnClick();
    return;
  }
  // done also saves the settings; its CancelTransfer finds no thread left to join.
  done(QDialog::Accepted);
}

// Stops a pending timed start and any repeat request, then sets the flag the session polls and
// waits for the worker. The reports it made before stopping are kept in reports_.
void TForm2::CancelTransfer() {
  startTimer_.stop();
  startAgain_ = false;
  if (!worker_.joinable()) return;
  cancel_ = true;
  worker_.join();
  reports_ = std::move(workerReports_);
  unsetCursor();
  start_->setEnabled(true);
}

void TForm2::SaveAll() {
  // Nothing is written before PrepareUpload has loaded the file, so a form that was never filled
  // cannot write empty settings over MULTIFTP.INI.
  if (!loaded_) return;
  settings_.sourceDir = S(orgDir_->text().trimmed());
  if (!SaveMultiFtp(IniPath(), settings_))
    Messages().Show(MessageKind::kWarning, Sjis(kWriteFailed));
}

void TForm2::done(int result) {
  // The transfer is stopped before saving, so the worker is gone when the settings are written;
  // this runs on every close, accepted or not.
  CancelTransfer();
  SaveAll();
  panels_[0]->clear();
  panels_[1]->clear();
  QDialog::done(result);
}

}  // namespace sorvi
