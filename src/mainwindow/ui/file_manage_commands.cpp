/*
 * Runs the File menu's commands on whole databases. Each command first asks MayStart and collects
 * paths through file or folder dialogs, which fileDialogHook answers when it is set. It then calls
 * the database library. When the command created, renamed or rewrote a database, it opens that
 * database again through context_.open. Run shows the command's messages over a shared progress
 * panel and returns what the command reports. Run never reopens anything, so each caller decides
 * whether to call open.
 */
#include "mainwindow/ui/file_manage_commands.h"

#include <filesystem>

#include "database/database_backup.h"
#include "database/new_database.h"
#include "database/player_number_fill.h"
#include "database/plus_conversion.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

std::string FolderOf(const std::string& path) {
  // "/data/kifu.idx" gives "/data". A bare file name gives an empty string.
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

FileManageCommands::FileManageCommands(ManageMenuContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)), panel_(new ProgressPanel(context_.window)) {}

// panel_ is a QPointer, so it becomes null if the window deleted the panel first, and deleting
// null does nothing.
FileManageCommands::~FileManageCommands() { delete panel_; }

void FileManageCommands::Connect(const MainMenus& menus) {
  const auto on = [this](QAction* item, auto command) {
    if (!item) return;
    // Each item that gets a handler is enabled here, whatever state it was left in before.
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, command);
  };
  on(menus.newDatabase, [this] { NewDatabase(); });
  on(menus.renameDatabase, [this] { RenameDatabase(); });
  on(menus.switchDatFolder, [this] { SwitchDatFolder(); });
  on(menus.convertToPlus, [this] { ConvertToPlus(); });
  on(menus.fillPlayerNumbers, [this] { FillPlayerNumbers(); });
  on(menus.backupDatabase, [this] { BackUpDatabase(); });
  on(menus.backupDatFiles, [this] { BackUpDatFiles(); });
}

void FileManageCommands::NewDatabase() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  QFileDialog dialog(
      context_.window, QString::fromUtf8(u8"新規作成"),
      QString::fromStdString(state.idxPath.empty() ? std::string() : FolderOf(state.idxPath)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // An existing database is refused by name afterwards, never replaced.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(QString::fromUtf8(u8"Sorviﾌﾟﾗｽ/Sorviｲﾝﾃﾞｯｸｽ(*.ipx;idx) (*.ipx *.idx)"));
  if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const NewDatabaseResult made = CreateNewDatabase(dialog.selectedFiles().front().toStdString(),
                                                   state.idxPath, context_.messages);
  // The new database is opened only when it was actually created.
  if (made.outcome == NewDatabaseOutcome::kCreated && context_.open) context_.open(made.idxPath);
}

void FileManageCommands::RenameDatabase() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  if (!RequireOpenDatabase(state, context_.messages)) return;
  TFormChgFlNm dialog(state, context_.messages, context_.window);
  if (renameDialogHook) {
    renameDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // Opening the set under its new name puts the name in the caption and the recent list.
  if (dialog.Renamed() && context_.open) context_.open(dialog.IdxPath());
}

void FileManageCommands::SwitchDatFolder() {
  if (!MayStart()) return;
  QFileDialog dialog(context_.window, QString::fromUtf8(u8"棋士名ﾃﾞｰﾀ･ﾌｧｲﾙを開く"),
                     QString::fromStdString(context_.datFolder ? context_.datFolder() : ""));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8(u8"棋士名ﾃﾞｰﾀ･ﾌｧｲﾙ(Ksname.dat)"));
  dialog.selectFile(QStringLiteral("Ksname.dat"));
  if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::optional<std::string> folder =
      DatFolderOfChosenFile(dialog.selectedFiles().front().toStdString(), context_.messages);
  // DatFolderOfChosenFile is passed the messages and can return nullopt, which aborts the switch.
  if (!folder) return;
  if (context_.switchDatFolder) context_.switchDatFolder(*folder);
  // The confirmation is shown even when no switchDatFolder callback exists.
  context_.messages.Show(MessageKind::kInformation, DatSwitchedMessage(*folder));
}

void FileManageCommands::ConvertToPlus() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  const PlayerTable* loaded = context_.players ? context_.players() : nullptr;
  // Without a loaded table the command gets this empty one. It lives until Run returns.
  const PlayerTable empty;
  const bool converted = Run([&](Progress& progress, UserMessages& messages) {
    return PlusConversionCommand(state, loaded ? *loaded : empty, progress, messages);
  });
  // A converted database is opened again under the same idxPath.
  if (converted && context_.open) context_.open(state.idxPath);
}

void FileManageCommands::FillPlayerNumbers() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  const PlayerTable* loaded = context_.players ? context_.players() : nullptr;
  const PlayerTable empty;
  const bool ran = Run([&](Progress& progress, UserMessages& messages) {
    return PlayerNumberFillCommand(state, loaded ? *loaded : empty, progress, messages);
  });
  // The database is reopened only when the command reports that it ran.
  if (ran && context_.open) context_.open(state.idxPath);
}

void FileManageCommands::BackUpDatabase() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  if (!RequireOpenDatabase(state, context_.messages)) return;
  // The folder picker starts in the folder that holds the database.
  const std::optional<std::string> target = PickBackupFolder(FolderOf(state.idxPath));
  if (!target) return;
  Run([&](Progress&, UserMessages& messages) {
    sorvi::BackUpDatabase(state.idxPath, *target, messages);
    // A backup leaves the open database unchanged, so nothing is reopened.
    return false;
  });
}

void FileManageCommands::BackUpDatFiles() {
  if (!MayStart()) return;
  // Without a datFolder callback the source folder is empty, and that empty path is passed on to
  // the backup.
  const std::string datFolder = context_.datFolder ? context_.datFolder() : std::string();
  const std::optional<std::string> target = PickBackupFolder(datFolder);
  if (!target) return;
  Run([&](Progress&, UserMessages& messages) {
    sorvi::BackUpDatFiles(datFolder, *target, messages);
    return false;
  });
}

bool FileManageCommands::MayStart() const {
  return !context_.mayDiscardGame || context_.mayDiscardGame();
}

int FileManageCommands::Exec(QFileDialog& dialog) {
  if (fileDialogHook) {
    fileDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // The result is whatever exec or the hook left. A hook that sets nothing leaves Rejected.
  return dialog.result();
}

std::optional<std::string> FileManageCommands::PickBackupFolder(const std::string& start) {
  QFileDialog dialog(context_.window,
                     QString::fromUtf8(u8"バックアップ先のフォルダを指定して下さい。"),
                     QString::fromStdString(start));
  // In Directory mode the selected entry is the folder itself.
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

bool FileManageCommands::Run(const Command& command) {
  MessagesOverPanel messages(context_.messages, *panel_);
  const bool changed = command(*panel_, messages);
  panel_->Finish();
  // Callers use the returned flag to decide whether to call context_.open.
  return changed;
}

}  // namespace sorvi
