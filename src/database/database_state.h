// What the program knows about the open database. One object, owned by the main window
// (or a command-line tool) and passed to the operations that need it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/index_record.h"
#include "database/plus_index_record.h"
#include "model/game_list_entry.h"

namespace sorvi {

enum class DatabaseKind { kPlain, kPlus };

inline constexpr std::size_t kMaxListedGames = 1'000'000;

struct DatabaseState {
  std::string idxPath;
  DatabaseKind kind = DatabaseKind::kPlain;
  std::int64_t gameCount = 0;
  std::vector<GameListEntry> gameList;  // at most kMaxListedGames
  std::int32_t currentGame = 0;
  IndexRecord currentIndex;
  PlusIndexRecord currentPlus;
};

}  // namespace sorvi
