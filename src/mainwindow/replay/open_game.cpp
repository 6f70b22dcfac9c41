/*
 * Opens a game named by a key line for replay, and rebuilds the key line of a game list entry.
 * OpenStoredGame parses the line and reads the game's index record, plus the plus index record in
 * plus databases. It then loads the moves into kif, stores the game in a history slot and goes to
 * the start. ListEntryKeyLine builds the key line from the list entry and the same plus record.
 */
#include "mainwindow/replay/open_game.h"

#include "database/database_files.h"
#include "database/database_session.h"
#include "database/index_record.h"
#include "database/load_game.h"
#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"

namespace sorvi {

std::optional<OpenedGame> OpenStoredGame(std::string_view keyLine, const DatabaseState& state,
                                         const MasterTables* masters, TKifData& kif,
                                         std::optional<int> intoSlot, UserMessages& messages) {
  std::optional<ShownGame> shown =
      ShownGameFromKeyLine(keyLine, masters != nullptr ? &masters->openings : nullptr);
  // Record numbers start at 1, and an empty idxPath means no database is open.
  if (!shown || shown->recordNumber <= 0 || state.idxPath.empty()) return std::nullopt;
  DatabaseSession db(state.idxPath, state.kind, RecordFile::Access::kRead);
  const std::optional<IndexRecord> index = ReadIndexRecord(db, shown->recordNumber);
  if (!index) return std::nullopt;
  shown->listEntry =
      MakeGameListEntry(*index, shown->recordNumber,
                        static_cast<std::int16_t>(shown->firstPly > 0 ? shown->firstPly : -1));
  if (state.kind == DatabaseKind::kPlus) {
    // A plus record that cannot be read becomes an empty one, so the game still opens.
    shown->plus = ReadPlusIndexRecord(state.idxPath, shown->recordNumber, messages)
                      .value_or(PlusIndexRecord{});
  }

  // The result is set from the key line before loading and put back if loading fails, so a failed
  // open leaves kif's result as it was.
  const char previousResult = kif.result;
  kif.result = static_cast<char>('0' + shown->result);
  const LoadGameRequest request{shown->recordNumber, shown->listEntry.chainNumber,
                                shown->handicapIndex, true, 0};
  LoadedGame loaded = LoadGame(db, request, kif, messages);
  if (!loaded.loaded) {
    kif.result = previousResult;
    return std::nullopt;
  }
  // An out-of-range requested slot falls back to kif.FindFreeSlot, searched from the current slot.
  const bool slotValid = intoSlot && *intoSlot >= 0 && *intoSlot < kHistorySlots;
  const int slot = slotValid ? *intoSlot : kif.FindFreeSlot(kif.currentSlot);
  kif.currentSlot = slot;
  // The slot is marked used only when SaveToSlot reports success.
  if (kif.SaveToSlot(slot, shown->recordNumber, keyLine, shown->listEntry)) {
    kif.slots[static_cast<std::size_t>(slot)].used = 1;
  }
  kif.GoToStart();
  return OpenedGame{std::move(*shown), std::move(loaded.moveLines)};
}

std::optional<std::string> ListEntryKeyLine(const DatabaseState& state, std::size_t index,
                                            const MasterTables& masters, UserMessages& messages) {
  if (index >= state.gameList.size()) return std::nullopt;
  const GameListEntry& entry = state.gameList[index];
  PlusIndexRecord plus;
  if (state.kind == DatabaseKind::kPlus) {
    plus = ReadPlusIndexRecord(state.idxPath, entry.recordNumber, messages)
               .value_or(PlusIndexRecord{});
  }
  return MakeGameKeyLine(entry, masters, state.kind, plus);
}

}  // namespace sorvi
