#include "mainwindow/startup_services.h"

#include <filesystem>

#include "database/comment_work_file.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/game_list.h"
#include "mainwindow/startup_rules.h"

namespace sorvi {

void BasicStartupServices::LoadMasterTables(const std::string& datFolder, int ksOrder,
                                            bool databaseOpen) {
  const PlayerOrder order = ksOrder == 1 ? PlayerOrder::kByRegistration : PlayerOrder::kByName;
  sorvi::LoadMasterTables(datFolder, order, databaseOpen, masters_, messages_);
}

// The plain acceptance rules of opening: an .idx with a sound index, an .ipx only as a
// whole plus database. The messages and the recent list follow when opening is built.
bool BasicStartupServices::OpenDatabase(const std::string& fsPath) {
  const std::filesystem::path path(fsPath);
  std::string ext = path.extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ext::kIdx && ext != ext::kIpx) return false;
  const std::string idxPath = SiblingPath(fsPath, ext::kIdx);
  DatabaseState state;
  state.idxPath = idxPath;
  const CheckResult result = CheckDatabase(idxPath, state, messages_);
  const bool accepted = ext == ext::kIpx
                            ? result == CheckResult::kPlus
                            : (result == CheckResult::kPlain || result == CheckResult::kPlus ||
                               result == CheckResult::kPlusBroken);
  if (!accepted) return false;
  state.kind = result == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  LoadGameList(state);
  state_ = std::move(state);
  return true;
}

bool BasicStartupServices::OpenSoundDevice(const std::string& clickFile) {
  std::error_code ec;
  return std::filesystem::is_regular_file(clickFile, ec);
}

void BasicStartupServices::DeleteCommentWorkFile() {
  if (!state_.idxPath.empty()) DeleteWorkFile(state_.idxPath);
}

}  // namespace sorvi
