// The plain pick-list files: Player.txt (player names for the detailed search, in the
// DAT folder), kiroku.txt (record keepers) and DanKyu.txt (rank texts), both in the
// program's folder. One entry per line, offered in file order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/user_messages.h"

namespace sorvi {

enum class PickFileState { kMissing, kUnreadable, kRead };

struct PickFile {
  PickFileState state = PickFileState::kMissing;
  std::vector<std::string> lines;
};

PickFile ReadPickFile(const std::string& path);

// Player.txt in the DAT folder; shows "Player.txt read error!" when it exists but
// cannot be read. A missing file hides the picker and says nothing.
PickFile ReadPlayerNameList(const std::string& datFolder, UserMessages& messages);

// kiroku.txt in the program folder.
PickFile ReadRecordKeeperList(const std::string& programFolder);

// The rank choices from DanKyu.txt in the program folder with "指定なし" in front;
// nullopt when the file is missing or unreadable (the built-in list stays).
std::optional<std::vector<std::string>> ReadRankList(const std::string& programFolder);

}  // namespace sorvi
