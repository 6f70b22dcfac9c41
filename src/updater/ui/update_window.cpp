/*
 * Builds the updater's window with Qt and ties its buttons to the update steps. The constructor
 * looks for the installed program at the desktop places and switches a stacked widget between the
 * start hint and a not-found notice; the change button lets the user pick a folder instead. The
 * start button takes the main program's lock, recovers any interrupted update, reads the list and
 * runs the update. WindowDialogue turns each line's question or problem into a message through
 * UpdaterMessages. BoxMessages shows real message boxes when the options supply no UpdaterMessages
 * of their own.
 */
#include "updater/ui/update_window.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLockFile>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "updater/update_list.h"

namespace sorvi::update {

namespace fs = std::filesystem;

namespace {

// char8_t data must be reinterpreted as char before fromUtf8 can take it.
QString Text(const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); }
QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

// Each box takes its title from parent, so parent must not be null.
class BoxMessages : public UpdaterMessages {
 public:
  bool AskYesNo(QWidget* parent, const QString& text) override {
    return QMessageBox::question(parent, parent->windowTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }
  void Warn(QWidget* parent, const QString& text) override {
    QMessageBox::warning(parent, parent->windowTitle(), text);
  }
  void Inform(QWidget* parent, const QString& text) override {
    QMessageBox::information(parent, parent->windowTitle(), text);
  }
};

// Asks the window before replacing and shows each line's warning.
class WindowDialogue : public UpdateDialogue {
 public:
  // Both are borrowed: window_ is the parent of every box, and messages_ must outlive this object.
  WindowDialogue(QWidget* window, UpdaterMessages& messages)
      : window_(window), messages_(messages) {}
  // A Yes answer lets the plan replace the installed file; No makes the plan skip that line.
  bool ConfirmReplace(const std::string& line) override {
    return messages_.AskYesNo(window_,
                              "\"" + QString::fromStdString(line) +
                                  Text(u8"\" を新しいファイルで\n\n上書きしてよろしいですか？"));
  }
  // The line is shown exactly as it was read from the list, wrapped in each problem's own warning.
  void Report(LineProblem problem, const std::string& line) override {
    const QString l = QString::fromStdString(line);
    switch (problem) {
      case LineProblem::kMissingFile:
        messages_.Warn(window_, Text(u8"アップデート・ファイルがありません。\n\n  \"") + l + "\"");
        break;
      case LineProblem::kRefusedPath:
        messages_.Warn(window_, "\"" + l +
                                    Text(u8"\" はアップデート対象フォルダの外を指しているため、\n"
                                         u8"アップデートしません。"));
        break;
      case LineProblem::kNotReplaced:
        messages_.Warn(window_, l + Text(u8" のアップデートに失敗しました！"));
        break;
    }
  }

 private:
  QWidget* window_;
  UpdaterMessages& messages_;
};

// The banner: the program's name on a dark wood gradient.
QPixmap Banner(int width) {
  QPixmap pixmap(width, 64);
  QPainter p(&pixmap);
  QLinearGradient gradient(0, 0, width, 64);
  gradient.setColorAt(0, QColor(0x5a, 0x32, 0x14));
  gradient.setColorAt(1, QColor(0xc8, 0x96, 0x50));
  p.fillRect(pixmap.rect(), gradient);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setPixelSize(26);
  font.setBold(true);
  p.setFont(font);
  // Adjusting the rect puts the name 16 pixels in from the left edge and, further down, the title
  // 16 pixels in from the right edge.
  p.drawText(pixmap.rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Sorvi for Win"));
  font.setPixelSize(15);
  p.setFont(font);
  p.drawText(pixmap.rect().adjusted(0, 0, -16, 0), Qt::AlignRight | Qt::AlignVCenter,
             Text(u8"アップデート"));
  return pixmap;
}

// The start button's picture: an arrow into a box.
QIcon StartIcon() {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
  p.setBrush(QColor(0xf0, 0xd8, 0xa0));
  p.drawRect(8, 24, 32, 18);
  p.setBrush(QColor(0x20, 0x80, 0x30));
  // Seven points of a downward arrow whose tip at (24, 36) lies inside the box drawn above it.
  const QPointF arrow[] = {{24, 36}, {12, 20}, {19, 20}, {19, 4}, {29, 4}, {29, 20}, {36, 20}};
  p.drawPolygon(arrow, 7);
  return QIcon(pixmap);
}

// Returns a label without a parent; the layout it is added to gives it one, and that parent
// deletes it.
QLabel* Label(const char8_t* text) { return new QLabel(Text(text)); }

// The main program's single-instance lock (the same folder and name as it uses).
QString MainProgramLockPath(QString folder) {
  // Falls back from the given folder to the runtime location and then to the temporary folder;
  // mkpath makes sure the folder exists, so the lock file can be created there.
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return folder + "/sorvi-for-win.lock";
}

}  // namespace

TForm1::TForm1(UpdaterOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // messages_ points at the caller's object, which must outlive the window, or else at one owned
  // here.
  if (options_.messages == nullptr) ownMessages_ = std::make_unique<BoxMessages>();
  messages_ = options_.messages != nullptr ? options_.messages : ownMessages_.get();
  setObjectName("TForm1");
  setWindowTitle(Text(u8"Sorvi for Win の アップデート"));

  auto* banner = new QLabel;
  banner->setPixmap(Banner(440));
  panel1_ = new QWidget;
  setUpBtn_ = new QPushButton;
  setUpBtn_->setObjectName("SetUpBtn");
  setUpBtn_->setIcon(StartIcon());
  setUpBtn_->setIconSize(QSize(48, 48));
  setUpBtn_->setFixedSize(72, 72);
  auto* startLabels = new QWidget;
  auto* startLayout = new QVBoxLayout(startLabels);
  startLayout->addWidget(Label(u8"← アップデートの開始"));
  startLayout->addWidget(Label(u8"（左のボタンをクリックして下さい）"));
  panel2_ = new QWidget;
  panel2_->setObjectName("Panel2");
  auto* notFound = new QVBoxLayout(panel2_);
  for (const char8_t* line :
       {u8"「RadivadaDoz」の実行ファイルを", u8"見つけることが出来ませんでした。",
        u8"↓の「変更」ボタンをクリックして", u8"Sorviの場所を指定して下さい。"}) {
    QLabel* label = Label(line);
    label->setStyleSheet("color: #b00000;");
    notFound->addWidget(label);
  }
  // Page 0 is the start hint and page 1 is the not-found notice; ShowFound chooses between them.
  auto* stack = new QStackedWidget;
  stack->setObjectName("StartOrNotFound");
  stack->addWidget(startLabels);
  stack->addWidget(panel2_);

  edDir1_ = new QLineEdit;
  edDir1_->setObjectName("EdDir1");
  // Read-only, so the folder changes only through the change button, which also checks for the
  // program.
  edDir1_->setReadOnly(true);
  auto* chgBtn1 = new QPushButton(Text(u8"変更"));
  chgBtn1->setObjectName("ChgBtn1");
  auto* endBtn = new QPushButton(Text(u8"終了"));
  endBtn->setObjectName("EndBtn");

  auto* grid = new QGridLayout(panel1_);
  // The start button spans rows 0–1 and the stack spans columns 1–2; the notes below span all
  // three columns.
  grid->addWidget(setUpBtn_, 0, 0, 2, 1);
  grid->addWidget(stack, 0, 1, 2, 2);
  grid->addWidget(Label(u8"注意：アップデートを始める時は「Sorvi for Win」は"), 2, 0, 1, 3);
  grid->addWidget(Label(u8"終了させておいて下さい。"), 3, 0, 1, 3);
  grid->addWidget(Label(u8"アップデート対象フォルダ↓"), 4, 0, 1, 3);
  grid->addWidget(edDir1_, 5, 0, 1, 2);
  grid->addWidget(chgBtn1, 5, 2);
  grid->addWidget(endBtn, 6, 2);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 8);
  outer->addWidget(banner);
  outer->addWidget(panel1_);

  connect(setUpBtn_, &QPushButton::clicked, this, [this] { SetUpBtnClick(); });
  connect(chgBtn1, &QPushButton::clicked, this, [this] { ChgBtn1Click(); });
  // The end button only closes the window.
  connect(endBtn, &QPushButton::clicked, this, &QWidget::close);

  // The search runs once, at construction. On a hit the field shows the program's folder with a
  // trailing '/', and in either case ShowFound sets the button and the page.
  programPath_ = FindInstalledProgram(options_.places);
  if (programPath_) edDir1_->setText(Path(programPath_->parent_path()) + "/");
  ShowFound(programPath_.has_value());
  // Fixing the window to its laid-out size keeps it from being resized.
  setFixedSize(sizeHint());
}

TForm1::~TForm1() = default;

void TForm1::ShowFound(bool found) {
  setUpBtn_->setEnabled(found);
  auto* stack = findChild<QStackedWidget*>("StartOrNotFound");
  stack->setCurrentWidget(found ? stack->widget(0) : panel2_);
}

void TForm1::ChgBtn1Click() {
  const QString prompt = Text(u8"インストール先フォルダを指定して下さい。");
  // An injected chooser replaces the dialog, so tests need not show one; the dialog itself opens
  // at the root folder.
  QString folder = options_.chooseFolder
                       ? options_.chooseFolder(this)
                       : QFileDialog::getExistingDirectory(this, prompt, QDir::rootPath());
  // An empty answer is a cancel and leaves the field and the path untouched.
  if (folder.isEmpty()) return;
  // The trailing '/' keeps the field in the same form the constructor gives it.
  if (!folder.endsWith('/')) folder += '/';
  edDir1_->setText(folder);
  // A folder without the program leaves the path found before as it was.
  const std::optional<fs::path> program = ProgramInFolder(folder.toStdString());
  if (program) programPath_ = program;
  // When the chosen folder has no program, the start button is switched off, so the earlier path
  // is not used until a folder with the program is chosen.
  ShowFound(program.has_value());
}

void TForm1::SetUpBtnClick() {
  // Guards direct calls; the button is already disabled when no program is known.
  if (!programPath_) return;
  const fs::path installFolder = programPath_->parent_path();
  // The main program holds this lock while it runs; holding it here also keeps the
  // program from starting half-way through the update.
  QLockFile lock(MainProgramLockPath(options_.lockFolder));
  // A stale time of 0 stops Qt from treating an old lock as abandoned by its age alone, and
  // tryLock(0) returns at once rather than waiting. The lock is released when lock leaves scope at
  // the end of this method.
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) {
    messages_->Warn(this, Text(u8"「Sorvi for Win」が起動しています。\n\n"
                               u8"終了させてからアップデートを開始して下さい。"));
    return;
  }
  // Disabling the panel stops a second run from starting during this one; every return after this
  // point, and the rethrow, enables it again.
  panel1_->setEnabled(false);
  // Runs before the list is read, so an update cut off earlier is finished or taken back from its
  // journal before any new files go in.
  RecoverInterruptedUpdate(installFolder, options_.fault);
  // The list is looked for beside the updater, not in the installation folder.
  const fs::path listFile = options_.updaterFolder / kListFileName;
  const auto lines = ReadUpdateList(listFile);
  if (!lines) {
    messages_->Warn(this, Text(u8"ファイルを開けません。\n\n") + Path(listFile));
    panel1_->setEnabled(true);
    return;
  }
  WindowDialogue dialogue(this, *messages_);
  UpdateResult result;
  try {
    result = RunUpdate(options_.updaterFolder, installFolder, *lines, dialogue, options_.fault);
  } catch (const UpdateCrash&) {
    panel1_->setEnabled(true);
    throw;  // tests only: the process "died" here
  }
  // takenBack is set only when placing the files failed and the installed files were restored. A
  // line refused or missing during planning sets failed alone and gets the short message, while
  // the other lines still go ahead.
  if (!result.failed) {
    messages_->Inform(this, Text(u8"Sorvi for Win のアップデートが正常終了しました。"));
  } else if (result.takenBack) {
    messages_->Warn(this, Text(u8"Sorvi for Win のアップデートに失敗しました。\n\n"
                               u8"インストールされていたファイルは元のままです。"));
  } else {
    messages_->Warn(this, Text(u8"Sorvi for Win のアップデートに失敗しました。"));
  }
  panel1_->setEnabled(true);
}

}  // namespace sorvi::update
