/*
 * Reads the one-entry-per-line pick-list files into a PickFile whose state tells missing,
 * unreadable and read apart; only the player list warns, and the rank list becomes an optional
 * list.
 */
#include "database/master_pick_lists.h"

#include "database/database_files.h"
#include "database/master_files.h"

namespace sorvi {

PickFile ReadPickFile(const std::string& path) {
  // A missing file gives the default PickFile: state kMissing and no lines.
  if (!FileExists(path)) return {};
  std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) return {PickFileState::kUnreadable, {}};
  return {PickFileState::kRead, std::move(*lines)};
}

PickFile ReadPlayerNameList(const std::string& datFolder, UserMessages& messages) {
  PickFile file = ReadPickFile(MasterFilePath(datFolder, kPlayerPickFileName));
  if (file.state == PickFileState::kUnreadable) {
    messages.Show(MessageKind::kWarning, "Player.txt read error!");
  }
  return file;
}

PickFile ReadRecordKeeperList(const std::string& programFolder) {
  return ReadPickFile(MasterFilePath(programFolder, kRecordKeeperFileName));
}

std::optional<std::vector<std::string>> ReadRankList(const std::string& programFolder) {
  PickFile file = ReadPickFile(MasterFilePath(programFolder, kRankFileName));
  if (file.state != PickFileState::kRead) return std::nullopt;
  // The fixed first choice stays in front, so file line k becomes rank choice k+1.
  std::vector<std::string> ranks{"指定なし"};
  ranks.insert(ranks.end(), file.lines.begin(), file.lines.end());
  return ranks;
}

}  // namespace sorvi
