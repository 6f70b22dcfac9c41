// TForm1's 棋譜ｲﾝﾎﾟｰﾄ menu, Ctrl+V and dropped record files: the questions and
// dialogs around the import commands, the message panel while they read, the list of what
// failed, and the database reopened on the games imported.
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>

#include "database/database_session.h"
#include "interchange/halvane_files.h"
#include "interchange/import_commands.h"
#include "interchange/text_file.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/replay/open_game.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"
#include "mainwindow/ui/progress_panel.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

namespace fs = std::filesystem;

// UTF-8 here; the logic speaks Shift-JIS.
constexpr char8_t kPanelCaption[] = u8"【 棋譜インポート中 】";
constexpr char8_t kClipboardEmpty[] = u8"\rクリップボードは空です。";
constexpr char8_t kFilesTitle[] = u8"棋譜ファイルのインポート";
// Qt separates the patterns of a filter with blanks; the UTF-8 records are read too.
constexpr char8_t kFilesFilter[] =
    u8"柿木/森田/とねりこ/KAYA/CSA 棋譜ファイル(*.kif *.ki2 *.kifu *.ki2u *.csa)";
constexpr char8_t kFolderTitle[] = u8"インポート元のフォルダを指定して下さい。";
constexpr char8_t kHalvaneTitle[] = u8"Halvane 棋譜ファイルのインポート";
constexpr char8_t kHalvaneFilter[] = u8"Halvane 棋譜ファイル(kifu.kif)";
constexpr char8_t kClipboardSource[] = u8"クリップボード";
constexpr char8_t kFailureHeading[] = u8"読み込めなかった棋譜:";
constexpr std::size_t kFailuresListed = 20;

// The panel's caption over the line of the file being read.
class ImportProgress : public Progress {
 public:
  explicit ImportProgress(ProgressPanel& panel) : panel_(panel) {}
  void Report(const std::string& line, long) override {
    panel_.ReportLine(Utf8ToSjisLossy(kPanelCaption), line);
  }

 private:
  ProgressPanel& panel_;
};

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// A plain database's move file shares the .kif extension with text records.
bool IsDatabaseMoveFile(const fs::path& path) {
  std::error_code ec;
  fs::path idx = path;
  return Upper(path.extension().string()) == ".KIF" &&
         (fs::exists(idx.replace_extension(".idx"), ec) ||
          fs::exists(idx.replace_extension(".IDX"), ec));
}

std::vector<std::string> DroppedRecordFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> records;
  for (const std::string& p : paths) {
    const fs::path path(p);
    const std::string ext = Upper(path.extension().string());
    std::error_code ec;
    const bool record = ext == ".KIF" || ext == ".KI2" || ext == ".KIFU" || ext == ".KI2U";
    if (record && fs::is_regular_file(path, ec) && !IsDatabaseMoveFile(path)) records.push_back(p);
  }
  return records;
}

// The file a problem came from, by name; clipboard games have no file.
std::string ProblemSource(const std::string& file) {
  const std::string clipboard = Utf8ToSjisLossy(kClipboardSource);
  if (file.empty() || file == clipboard) return clipboard;
  return Utf8ToSjisLossy(fs::path(file).filename().string());
}

// One line a problem, so that the user can look at those games after a long import.
std::string FailureList(const std::vector<ImportProblem>& problems) {
  std::string text = Utf8ToSjisLossy(kFailureHeading);
  const std::size_t shown = std::min(problems.size(), kFailuresListed);
  for (std::size_t i = 0; i < shown; ++i) {
    const ImportProblem& p = problems[i];
    text += "\r" + ProblemSource(p.file);
    if (p.game > 0)
      text += Utf8ToSjisLossy(u8" 第") + std::to_string(p.game) + Utf8ToSjisLossy(u8"局");
    if (p.line > 0) text += " " + std::to_string(p.line) + Utf8ToSjisLossy(u8"行目");
    text += ": " + p.message;
  }
  if (problems.size() > shown) {
    text += "\r" + Utf8ToSjisLossy(u8"ほか ") + std::to_string(problems.size() - shown) +
            Utf8ToSjisLossy(u8" 件");
  }
  return text;
}

}  // namespace

void TForm1::ConnectImport() {
  connect(menus_.importFiles, &QAction::triggered, this, &TForm1::ImportRecordFiles);
  connect(menus_.importFolder, &QAction::triggered, this, &TForm1::ImportRecordFolder);
  connect(menus_.importHalvane, &QAction::triggered, this, &TForm1::ImportHalvaneCollection);
  connect(menus_.importClipboard, &QAction::triggered, this, &TForm1::ImportClipboard);
  // The items follow the window's state each time the submenu opens.
  connect(menus_.importMenu, &QMenu::aboutToShow, this, [this] {
    for (QAction* a : menus_.importMenu->actions()) a->setEnabled(ImportAllowed());
  });
}

// Games go into the open database, and not while a game is entered or a position edited.
bool TForm1::ImportAllowed() const {
  return DatabaseOpen() && mode_ == kModeReplay && !EntryInProgress();
}

namespace {

// The dialogs start in the open database's folder.
QString FolderOf(const std::string& path) {
  return QString::fromStdString(fs::path(path).parent_path().string());
}

// The hook answers the dialog in tests; the user does otherwise.
bool RunFileDialog(QFileDialog& dialog, const std::function<void(QFileDialog&)>& hook) {
  // Qt's own dialog, whose filters can match without case: records written elsewhere
  // often carry upper-case extensions.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (hook) {
    hook(dialog);
  } else {
    dialog.exec();
  }
  return dialog.result() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

}  // namespace

void TForm1::ImportRecordFiles() {
  if (!ImportAllowed() || !DiscardUnsavedRecord()) return;
  const QString folder = FolderOf(services_->DatabasePath());
  QFileDialog dialog(this, QString::fromUtf8(kFilesTitle), folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QString::fromUtf8(kFilesFilter));
  if (!RunFileDialog(dialog, importDialogHook)) return;
  std::vector<std::string> paths;
  for (const QString& f : dialog.selectedFiles()) paths.push_back(f.toStdString());
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo, ImportFilesQuestion(paths)) !=
      Answer::kYes) {
    return;
  }
  RunImport([&paths](ImportSession& session) { ImportFiles(paths, session); });
}

void TForm1::ImportRecordFolder() {
  if (!ImportAllowed() || !DiscardUnsavedRecord()) return;
  const QString start = FolderOf(services_->DatabasePath());
  QFileDialog dialog(this, QString::fromUtf8(kFolderTitle), start);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!RunFileDialog(dialog, importDialogHook)) return;
  std::string folder = dialog.selectedFiles().front().toStdString();
  if (folder.back() != '/') folder += '/';
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo, ImportFolderQuestion(folder)) !=
      Answer::kYes) {
    return;
  }
  const bool subfolders = settings_.dialogs.subFldr;
  RunImport([&](ImportSession& session) { ImportFolder(folder, subfolders, session); });
}

void TForm1::ImportHalvaneCollection() {
  if (!ImportAllowed() || !DiscardUnsavedRecord()) return;
  const QString folder = FolderOf(services_->DatabasePath());
  QFileDialog dialog(this, QString::fromUtf8(kHalvaneTitle), folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8(kHalvaneFilter));
  if (!RunFileDialog(dialog, importDialogHook)) return;
  const std::string kifuKif = dialog.selectedFiles().front().toStdString();
  const std::optional<HalvanePaths> files = FindHalvaneFiles(kifuKif);
  if (!files) {
    messages_->Show(MessageKind::kWarning, HalvaneMissingMessage());
    return;
  }
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo,
                      ImportHalvaneQuestion(HalvaneGameCount(files->kifuDat))) != Answer::kYes) {
    return;
  }
  RunImport([&kifuKif](ImportSession& session) { ImportHalvane(kifuKif, session); });
}

void TForm1::ImportClipboard() {
  if (!ImportAllowed()) return;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();  // UTF-8
  if (SplitLines(text).empty()) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kClipboardEmpty));
    return;
  }
  if (!DiscardUnsavedRecord()) return;
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo, ImportClipboardQuestion()) !=
      Answer::kYes) {
    return;
  }
  RunImport(
      [&text](ImportSession& session) { ImportClipboardText(text, UserTempFolder(), session); });
}

void TForm1::ImportDroppedFiles(const std::vector<std::string>& paths) {
  const std::vector<std::string> records = DroppedRecordFiles(paths);
  if (records.empty() || !ImportAllowed() || !DiscardUnsavedRecord()) return;
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo, ImportFilesQuestion(records)) !=
      Answer::kYes) {
    return;
  }
  RunImport([&records](ImportSession& session) { ImportFiles(records, session); });
}

void TForm1::RunImport(const std::function<void(ImportSession&)>& read) {
  ImportTarget target;
  target.idxPath = services_->DatabasePath();
  target.kind = CurrentKind();
  target.tables = services_->LoadedMasterTables();
  ProgressPanel panel(this);
  ImportProgress progress(panel);
  // Boxes raised while reading hide the panel and the busy cursor until answered.
  MessagesOverPanel messages(*messages_, panel);
  ImportSession session{target, *kifData_, messages, progress, {}, {}};
  BeginImport(session);
  progress.Report({}, 0);
  {
    // The games are gathered and written together at the end.
    DatabaseSession database(target.idxPath, target.kind);
    database.BatchAppends();
    session.target.session = &database;
    read(session);
    if (!database.Sync(messages)) session.summary.gamesStored = 0;
    session.target.session = nullptr;
  }
  panel.Finish();
  if (!session.summary.problems.empty()) {
    messages_->Show(MessageKind::kInformation, FailureList(session.summary.problems));
  }
  if (session.summary.gamesStored > 0) {
    OpenDatabaseFile(target.idxPath, false);
    ShowLastGame();
  }
  EndImport(session);
  if (session.summary.gamesStored < 1) board_->ShowPosition(*kifData_);
}

// The database's last game, the one imported last.
void TForm1::ShowLastGame() {
  const DatabaseState* state = services_->OpenDatabaseState();
  const MasterTables* masters = services_->LoadedMasterTables();
  if (state == nullptr || masters == nullptr || state->gameList.empty()) {
    NoGame();
    return;
  }
  const auto last = std::max_element(state->gameList.begin(), state->gameList.end(),
                                     [](const GameListEntry& a, const GameListEntry& b) {
                                       return a.recordNumber < b.recordNumber;
                                     });
  const std::optional<std::string> keyLine = ListEntryKeyLine(
      *state, static_cast<std::size_t>(last - state->gameList.begin()), *masters, *messages_);
  if (!keyLine || !OpenGame(*keyLine)) NoGame();
}

}  // namespace sorvi
