/*
 * Runs the File menu's rebuild commands. Each command asks MayStart, reads the current database
 * state and gathers a file and a sort order through dialogs. It then hands the work to a
 * database-library command through Run. Run shows the command's messages over a shared progress
 * panel, finishes the panel and reopens the database when the command reports a change. Hooks can
 * answer the file and sort-order dialogs instead of exec, so the whole path can run without a
 * user.
 */
#include "mainwindow/ui/file_commands.h"

#include "database/open_database.h"
#include "model/drives.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Databases copied from other systems often carry upper-case extensions.
constexpr char8_t kIndexFilter[] = u8"Sorviｲﾝﾃﾞｯｸｽ･ﾌｧｲﾙ(*.idx *.IDX)";
constexpr char8_t kPlusIndexFilter[] = u8"Sorviﾌﾟﾗｽｲﾝﾃﾞｯｸｽ(*.ipx *.IPX)";

// kJoin, and any value not named in the switch, falls through to the join title.
const char8_t* MergeTitle(MergeKind kind) {
  switch (kind) {
    case MergeKind::kMerge:
      return u8"棋譜ファイルの合併";
    case MergeKind::kFullMerge:
      return u8"棋譜ファイルの完全合併";
    case MergeKind::kJoin:
      break;
  }
  return u8"棋譜ファイルの接合";
}

// "/media/usb/" is shown as "/media/usb", as a drive letter is shown with its colon only.
std::string DriveName(std::string mountPoint) {
  // A lone "/" keeps its slash, because only names longer than one character are trimmed.
  if (mountPoint.size() > 1 && mountPoint.ends_with('/')) mountPoint.pop_back();
  return mountPoint;
}

}  // namespace

RebuildMenuCommands::RebuildMenuCommands(RebuildMenuContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)), panel_(new ProgressPanel(context_.window)) {}

RebuildMenuCommands::~RebuildMenuCommands() { delete panel_; }

void RebuildMenuCommands::Connect(const RebuildMenuSet& set) {
  // A null item is skipped, so a command set may leave out any command.
  const auto on = [this](QAction* item, auto command) {
    if (item) connect(item, &QAction::triggered, this, command);
  };
  on(set.distributedMerge, [this] { DistributedMerge(); });
  on(set.fullMerge, [this] { Merge(MergeKind::kFullMerge); });
  on(set.merge, [this] { Merge(MergeKind::kMerge); });
  on(set.join, [this] { Merge(MergeKind::kJoin); });
  on(set.sortDescending, [this] { Sort(SortOrder::kDescending); });
  on(set.sortAscending, [this] { Sort(SortOrder::kAscending); });
  on(set.removeDuplicates, [this] { RemoveIdenticalGames(); });
}

void RebuildMenuCommands::Merge(MergeKind kind) {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  if (!DatabaseIsOpen(state)) return;
  // The plus-index filter is used only for a join into a plus database. Every other merge picks a
  // plain index file.
  const bool plusJoin = kind == MergeKind::kJoin && state.kind == DatabaseKind::kPlus;
  const std::optional<std::string> picked =
      PickDatabase(MergeTitle(kind), plusJoin ? kPlusIndexFilter : kIndexFilter,
                   OpenDialogFolder(state, context_.programFolder), nullptr);
  if (!picked) return;
  SortOrder order = SortOrder::kDescending;  // a join keeps the order it makes
  if (kind != MergeKind::kJoin) {
    const std::optional<SortOrder> chosen = AskSortOrder();
    if (!chosen) return;
    order = *chosen;
  }
  // The lambda captures state and picked by reference. This holds up because Run calls it
  // directly, before Merge returns.
  Run([&](Progress& progress, UserMessages& messages) {
    return MergeCommand(state, kind, *picked, order, progress, messages);
  });
}

void RebuildMenuCommands::DistributedMerge() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  // A distributed merge also needs the open database to be sorted. When it is not,
  // OpenDatabaseIsSorted is passed the messages and decides what the user is told.
  if (!DatabaseIsOpen(state) || !OpenDatabaseIsSorted(state, context_.messages)) return;
  const std::optional<std::string> folder = DistributedDataFolder();
  if (!folder) return;
  const std::optional<std::string> picked =
      PickDatabase(u8"配布データを開く", kIndexFilter, *folder, "KIFU.IDX");
  if (!picked) return;
  Run([&](Progress& progress, UserMessages& messages) {
    return DistributedMergeCommand(state, *picked, progress, messages);
  });
}

void RebuildMenuCommands::Sort(SortOrder order) {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  Run([&](Progress& progress, UserMessages& messages) {
    return SortCommand(state, order, progress, messages);
  });
}

void RebuildMenuCommands::RemoveIdenticalGames() {
  if (!MayStart()) return;
  const DatabaseState state = context_.database();
  // Without a database the command refuses before it looks at the order.
  std::optional<SortOrder> order = SortOrder::kDescending;
  // The order is asked only when a database is open. With none open, kDescending goes through and
  // the command itself refuses.
  if (!state.idxPath.empty()) order = AskSortOrder();
  if (!order) return;
  Run([&](Progress& progress, UserMessages& messages) {
    return RemoveDuplicatesCommand(state, *order, progress, messages);
  });
}

bool RebuildMenuCommands::MayStart() const {
  // When there is no callback, commands start at once.
  return !context_.mayDiscardGame || context_.mayDiscardGame();
}

bool RebuildMenuCommands::DatabaseIsOpen(const DatabaseState& state) {
  if (context_.showsTextRecord && context_.showsTextRecord()) {
    context_.messages.Show(MessageKind::kWarning,
                           Utf8ToSjisLossy(u8"現在読み込まれている棋譜ファイルは\r\r"
                                           u8"Sorvi形式の棋譜ファイルではありません。"));
    return false;
  }
  // A text record file is refused with a warning and nothing else. An open database passes.
  if (!state.idxPath.empty()) return true;
  // The merge refuses by itself when nothing is open, before it looks at the choices.
  Run([&](Progress& progress, UserMessages& messages) {
    return MergeCommand(state, MergeKind::kMerge, {}, SortOrder::kDescending, progress, messages);
  });
  // The refusal merge is run only to let the command show its own message. The result is false
  // whatever it reports, so the calling command stops.
  return false;
}

std::optional<std::string> RebuildMenuCommands::PickDatabase(const char8_t* title, const char8_t* filter,
                                                             const std::string& folder,
                                                             const char* fileName) {
  QFileDialog dialog(context_.window, QString::fromUtf8(title), QString::fromStdString(folder));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8(filter));
  // The file name is preselected only when one is given.
  if (fileName) dialog.selectFile(QString::fromUtf8(fileName));
  if (fileDialogHook) {
    fileDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // A cancel, or an accept with nothing selected, gives nullopt. A hook that never sets a result
  // leaves QDialog's initial Rejected in place, which also gives nullopt.
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

std::optional<SortOrder> RebuildMenuCommands::AskSortOrder() {
  SortOrderDialog dialog(context_.window);
  if (sortOrderDialogHook) {
    sortOrderDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted) return {};
  return dialog.Order();
}

std::optional<std::string> RebuildMenuCommands::DistributedDataFolder() {
  const std::string drive =
      context_.removableDrive ? context_.removableDrive() : FirstRemovableDrive();
  // With no removable drive found, the picker starts at the root and no question is asked.
  if (drive.empty()) return "/";
  const std::string question =
      Utf8ToSjisLossy(DriveName(drive)) +
      Utf8ToSjisLossy(u8" ドライブに\r配布データをセットして下さい。\r\r"
                      u8"ＦＤ以外から併合する場合は\r「いいえ」をクリックして下さい。");
  // Yes starts in the drive and No starts at the root. Cancel, or any other answer, gives nullopt,
  // which aborts the merge.
  switch (context_.questions.Ask(MessageKind::kInformation, Buttons::kYesNoCancel, question)) {
    case Answer::kYes:
      return drive;
    case Answer::kNo:
      return "/";
    default:
      return {};
  }
}

void RebuildMenuCommands::Run(const Command& command) {
  MessagesOverPanel messages(context_.messages, *panel_);
  // The panel serves as the command's Progress, and its messages pass through MessagesOverPanel.
  const bool changed = command(*panel_, messages);
  panel_->Finish();
  // The panel is finished before any reopen, and the reopen happens only when the command reports
  // a change and a callback exists.
  if (changed && context_.reopen) context_.reopen();
}

}  // namespace sorvi
