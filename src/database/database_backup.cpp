/*
 * Copies a database's files, or the three master DAT files, into another folder, with the
 * warnings, confirmations and closing message around that. BackUpDatabase collects each regular
 * file that shares the index file's stem, except the .cp$ work file. It refuses the database's own
 * folder, or a target without room for the sizes rounded up to kilobytes. It asks before
 * overwriting when an index of the same name is there, then copies each file and names every
 * failure. Each copy goes to a temporary name and is renamed over the target. BackUpDatFiles
 * follows the same order without the space check.
 */
#include "database/database_backup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "database/database_files.h"
#include "database/master_files.h"
#include "model/path_case.h"
#include "model/sjis.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr char kSameFolderText[] = "元ファイルと同じフォルダには\r\rバックアップできません！";
constexpr char kDatabaseExistsText[] =
    "バックアップ先に同名の棋譜ファイルがあります。\r\r上書きしてよろしいですか？";
constexpr char kDatExistsText[] =
    "バックアップ先に同名のＤＡＴファイルがあります。\r\r上書きしてよろしいですか？";
constexpr char kDatabaseDoneText[] = "\r棋譜のバックアップが終わりました！";
constexpr char kDatDoneText[] = "\rＤＡＴファイルのバックアップが終わりました！";
constexpr char kNotCopiedText[] = "\r次のファイルはコピーできませんでした。\r";

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // An empty path stands for the current folder. equivalent compares the folders themselves, so
  // two spellings of one folder still match; if either folder is missing, the error makes the
  // result false.
  const fs::path folderA = a.empty() ? fs::path(".") : fs::path(a);
  const fs::path folderB = b.empty() ? fs::path(".") : fs::path(b);
  return fs::equivalent(folderA, folderB, ec);
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  // A bare file name has no parent, so its folder is the current one.
  return folder.empty() ? "." : folder.string();
}

// A file of `folder` whose name matches `name` without regard to case.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Both names go through UpperPathCase before comparing, and directories with a matching name
    // are skipped. An iteration error ends the scan as if nothing were found.
    if (UpperPathCase(it->path().filename().string()) == UpperPathCase(name) &&
        it->is_regular_file(ec)) {
      return it->path().string();
    }
  }
  return std::nullopt;
}

// The copy is written beside its final name and renamed into place, so an old backup
// is replaced whole or not at all.
bool CopyInto(const std::string& from, const std::string& targetFolder) {
  const fs::path to = fs::path(targetFolder) / fs::path(from).filename();
  // Example: copying a.idx into the folder backup writes backup/a.idx.bk$ first.
  const fs::path partial = to.string() + ".bk$";
  std::error_code ec;
  if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) {
    // A failed copy removes any partial temporary file, so none is left beside the backups.
    fs::remove(partial, ec);
    return false;
  }
  std::optional<RecordFile> written =
      RecordFile::Open(partial.string(), RecordFile::Access::kReadWrite);
  // Sync and Close must both succeed before the rename. Any failure removes the temporary file,
  // and the target name is touched only by the rename.
  if (!written || !written->Sync() || !written->Close() ||
      !RenameOver(partial.string(), to.string())) {
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

// The closing message: done, or done except for the files named.
void ShowFinished(const char* doneText, const std::vector<std::string>& failed,
                  UserMessages& messages) {
  if (failed.empty()) {
    messages.Show(MessageKind::kInformation, doneText);
    return;
  }
  // The done text comes first, then the not-copied line, then each failed name on its own line,
  // shown as a warning instead of information.
  std::string text = std::string(doneText) + "\r" + kNotCopiedText;
  for (const std::string& name : failed) text += "\r" + name;
  messages.Show(MessageKind::kWarning, text);
}

}  // namespace

std::optional<std::uint64_t> FreeSpaceOfFolder(const std::string& folder) {
  std::error_code ec;
  // An empty folder means the current folder. An error gives nullopt, which BackUpDatabase treats
  // as unknown space.
  const fs::space_info info = fs::space(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return std::nullopt;
  return info.available;
}

bool RequireOpenDatabase(const DatabaseState& state, UserMessages& messages) {
  // An empty index path means no database is open.
  if (!state.idxPath.empty()) return true;
  messages.Show(MessageKind::kWarning, "\r棋譜ファイルが読み込まれていません。");
  return false;
}

std::vector<std::string> BackupFilesOf(const std::string& idxPath) {
  const std::string stem = fs::path(idxPath).stem().string();
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(idxPath), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    // The stem must match exactly, case included, and the file must have an extension. For
    // games.idx, games.kif and games.cp1 are taken; games.cp$ and a bare games are not.
    if (name.stem().string() != stem || !name.has_extension()) continue;
    if (UpperPathCase(name.extension().string()) == ".CP$" || !it->is_regular_file(ec)) continue;
    files.push_back(it->path().string());
  }
  // Sorting puts the copies and failure messages in a fixed name order.
  std::sort(files.begin(), files.end());
  return files;
}

std::uint64_t BackupSize(const std::vector<std::string>& files) {
  std::uint64_t sum = 0;
  for (const std::string& path : files) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // Each file is rounded up to whole kilobytes, so 1500 bytes counts as 2048. A file whose size
    // cannot be read adds nothing.
    if (!ec) sum += (size + 1023) / 1024 * 1024;
  }
  return sum;
}

BackupOutcome BackUpDatabase(const std::string& idxPath, const std::string& targetFolder,
                             UserMessages& messages, const FreeSpaceQuery& freeSpace) {
  const std::vector<std::string> files = BackupFilesOf(idxPath);
  const std::uint64_t needed = BackupSize(files);
  // The same-folder check comes before the space check, so copying a database onto itself is
  // refused even when there is room.
  if (SameFolder(targetFolder, FolderOf(idxPath))) {
    messages.Show(MessageKind::kWarning, kSameFolderText);
    return BackupOutcome::kRefused;
  }
  // Space that cannot be measured is no reason to refuse: a copy that does not fit
  // fails and is named like any other.
  const std::optional<std::uint64_t> available = freeSpace(targetFolder);
  if (available && *available < needed) {
    // The message shows needed divided by 1000 and truncated, so 2048 bytes needed shows as about
    // 2 KB.
    messages.Show(MessageKind::kWarning, "バックアップ先の容量が足りません！\r\r約 " +
                                             std::to_string(needed / 1000) +
                                             "KB の空き容量が必要です！");
    return BackupOutcome::kRefused;
  }
  const std::string idxName = fs::path(idxPath).filename().string();
  // Only the index file's name is checked for an existing backup; the other files are overwritten
  // without asking.
  if (FindIgnoringCase(targetFolder, idxName) &&
      !messages.Confirm(kDatabaseExistsText, ConfirmButtons::kYesCancel)) {
    return BackupOutcome::kCancelled;
  }
  std::vector<std::string> failed;
  for (const std::string& path : files) {
    if (CopyInto(path, targetFolder)) continue;
    // The file name is converted to Shift-JIS, lossily, for the message and the failure list.
    const std::string name = Utf8ToSjisLossy(fs::path(path).filename().string());
    messages.Show(MessageKind::kWarning, "\"" + name + "\"のコピーに失敗しました！");
    failed.push_back(name);
  }
  ShowFinished(kDatabaseDoneText, failed, messages);
  return failed.empty() ? BackupOutcome::kDone : BackupOutcome::kPartly;
}

BackupOutcome BackUpDatFiles(const std::string& datFolder, const std::string& targetFolder,
                             UserMessages& messages) {
  if (SameFolder(targetFolder, datFolder)) {
    messages.Show(MessageKind::kWarning, kSameFolderText);
    return BackupOutcome::kRefused;
  }
  // A file named KSNAME.DAT, in any case, triggers the question; the other files are overwritten
  // without asking.
  if (FindIgnoringCase(targetFolder, "KSNAME.DAT") &&
      !messages.Confirm(kDatExistsText, ConfirmButtons::kYesCancel)) {
    return BackupOutcome::kCancelled;
  }
  std::vector<std::string> failed;
  for (std::string_view name : {kPlayerFileName, kTournamentFileName, kOpeningFileName}) {
    const std::string shown = UpperPathCase(name);
    const std::string from = MasterFilePath(datFolder, name);
    // A master file that does not exist counts as a failed copy.
    if (FileExists(from) && CopyInto(from, targetFolder)) continue;
    messages.Show(MessageKind::kWarning, shown + "のコピーに失敗しました！");
    failed.push_back(shown);
  }
  ShowFinished(kDatDoneText, failed, messages);
  return failed.empty() ? BackupOutcome::kDone : BackupOutcome::kPartly;
}

}  // namespace sorvi
