/*
 * Builds the two player names shown for a stored game, choosing per side between the player table
 * looked up by number and the text name kept in the plus index record, each cut and padded to 24
 * bytes. PlusPlayerNames reads that record itself and returns the names unpadded.
 */
#include "database/master_game_players.h"

#include <optional>

#include "database/master_files.h"
#include "database/plus_index_file.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

std::string SideName(const PlayerTable& table, DatabaseKind kind, int number,
                     const std::string& storedName) {
  // Number 0 in a plus database means the side was stored by name only; a plain database looks the
  // number up even when it is 0.
  if (number != 0 || kind == DatabaseKind::kPlain) {
    return PadToWidth(PlayerName(table, number), kGamePlayerNameWidth);
  }
  return PadToWidth(storedName, kGamePlayerNameWidth);
}

std::string OrUnregistered(const std::string& name) {
  // A blank name is replaced; any other name is returned untrimmed.
  return Trim(name).empty() ? std::string("(未登録)") : name;
}

}  // namespace

GamePlayerNames PlayerNamesOfGame(const PlayerTable& table, DatabaseKind kind,
                                  const IndexRecord& index, const PlusIndexRecord& plus) {
  return {SideName(table, kind, index.sentePlayer, BufferToText(plus.senteName)),
          SideName(table, kind, index.gotePlayer, BufferToText(plus.goteName))};
}

GamePlayerNames PlusPlayerNames(const std::string& idxPath, std::int32_t gameNumber,
                                UserMessages& messages) {
  // An unreadable record becomes a default one, so both sides come out as "(未登録)".
  const PlusIndexRecord plus =
      ReadPlusIndexRecord(idxPath, gameNumber, messages).value_or(PlusIndexRecord{});
  return {OrUnregistered(BufferToText(plus.senteName)),
          OrUnregistered(BufferToText(plus.goteName))};
}

}  // namespace sorvi
