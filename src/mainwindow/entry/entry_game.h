// The game being entered or corrected in the main window: its header records, its list
// entry and number, and the buffers of its stored moves, as the saves write them.
#pragma once

#include <cstdint>

#include "database/index_record.h"
#include "database/move_slots.h"
#include "database/plus_index_record.h"
#include "model/game_list_entry.h"

namespace sorvi {

enum class EntryKind { kNone = 0, kNewRecord = 1, kCorrection = 2, kInfoChange = 3 };

struct EntryGame {
  bool inProgress = false;  // moves are being entered
  bool modified = false;    // not saved since entry started or the header changed
  EntryKind kind = EntryKind::kNone;
  bool headerOnly = false;  // a correction that changed the header alone
  IndexRecord index;
  PlusIndexRecord plus;  // plus databases: names, times of the game, ending time
  GameListEntry listEntry;
  std::int32_t recordNumber = 0;  // a new record: game count + 1
  MoveSlots slots{};
  PlusMoveBlock block{};  // the times of the moves while they are being entered
};

}  // namespace sorvi
