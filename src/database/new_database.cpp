/*
 * Creates an empty plain or plus database from the name picked in the new-database dialog, and
 * checks a folder picked for the master DAT files. CreateNewDatabase refuses a name whose
 * extension is neither .idx nor .ipx. It stops at the first existing .idx or .ipx of the set,
 * drops the open database's comment work file, then creates the plain files and, for plus, the
 * plus files. Each refusal is shown through messages and returned as the outcome.
 */
#include "database/new_database.h"

#include <filesystem>

#include "database/comment_work_file.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/master_files.h"
#include "model/path_case.h"
#include "model/sjis.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

}  // namespace

NewDatabaseResult CreateNewDatabase(const std::string& chosenPath, const std::string& openIdxPath,
                                    UserMessages& messages) {
  NewDatabaseResult result;
  const std::string extension = fs::path(chosenPath).extension().string();
  // Both comparisons use the lowercased extension, so "Games.IPX" makes a plus database; any other
  // extension leaves the outcome at its default kBadName.
  const bool plus = LowerPathCase(extension) == ext::kIpx;
  if (!plus && LowerPathCase(extension) != ext::kIdx) {
    messages.Show(MessageKind::kWarning, "\rファイル名が正しくありません！");
    return result;
  }
  const std::string idxPath = SiblingPath(chosenPath, ext::kIdx);
  for (const std::string& path :
       {idxPath, plus ? SiblingPath(chosenPath, ext::kIpx) : std::string()}) {
    if (path.empty() || !FileExists(path)) continue;
    messages.Show(MessageKind::kWarning, "\r" + Utf8ToSjisLossy(path) + " は既に存在します。");
    result.outcome = NewDatabaseOutcome::kExists;
    return result;
  }
  if (!openIdxPath.empty()) DeleteWorkFile(openIdxPath);
  // The plus files are only attempted after the plain ones succeed; a failure in either reports
  // the .idx path.
  if (!CreatePlainFiles(idxPath) || (plus && !CreatePlusFiles(idxPath))) {
    ShowWriteError(messages, Utf8ToSjisLossy(idxPath));
    result.outcome = NewDatabaseOutcome::kFailed;
    return result;
  }
  result.outcome = NewDatabaseOutcome::kCreated;
  result.idxPath = idxPath;
  return result;
}

std::optional<std::string> DatFolderOfChosenFile(const std::string& chosenPath,
                                                 UserMessages& messages) {
  const fs::path parent = fs::path(chosenPath).parent_path();
  // A bare file name has an empty parent, so the current folder "." is checked instead.
  const std::string folder = parent.empty() ? "." : parent.string();
  if (!CheckDatFiles(folder, true, messages)) return std::nullopt;
  return folder;
}

std::string DatSwitchedMessage(const std::string& folder) {
  return "DATファイルを下記のフォルダのデータに切り替えました。\r\r" + Utf8ToSjisLossy(folder);
}

}  // namespace sorvi
