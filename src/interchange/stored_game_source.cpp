/*
 * Reads one stored game at a time for the writers. Read loads the record into the reused game_
 * through the open database session. HeaderOf then names the players, tournament and opening from
 * the master tables and, for a Plus database, adds its extra index record. The returned text
 * points at game_, and its comment lookup captures this source, so both depend on the source
 * staying alive, and the next Read replaces the game.
 */
#include "interchange/stored_game_source.h"

#include "database/comment_file.h"
#include "database/database_files.h"
#include "database/load_game.h"
#include "database/master_files.h"
#include "database/master_game_players.h"
#include "database/master_openings.h"
#include "database/master_tournaments.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// The widths the game's key line gives the texts the main window shows.
constexpr std::size_t kTournamentWidth = 20;

}  // namespace

StoredGameSource::StoredGameSource(const DatabaseState& database, const MasterTables& masters,
                                   UserMessages& messages)
    : idxPath_(database.idxPath),
      kind_(database.kind),
      masters_(masters),
      messages_(messages),
      db_(database.idxPath, database.kind, RecordFile::Access::kRead) {}

PlusIndexRecord StoredGameSource::ReadPlus(std::int32_t recordNumber) {
  // Record numbers are 1-based, and only Plus databases have the extra index file; a missing file
  // or a short read gives an empty record.
  if (kind_ != DatabaseKind::kPlus || recordNumber < 1) return {};
  RecordFile* ipx = db_.File(SetFile::kIpx);
  PlusIndexBytes bytes{};
  const std::uint64_t offset = std::uint64_t(recordNumber - 1) * kIpxRecordSize;
  if (ipx == nullptr || ipx->ReadAt(offset, bytes) != bytes.size()) return {};
  return ParsePlusIndexRecord(bytes);
}

WriterHeader StoredGameSource::HeaderOf(const GameListEntry& entry) {
  WriterHeader header;
  header.entry = entry;
  header.plusDatabase = kind_ == DatabaseKind::kPlus;
  header.plus = ReadPlus(entry.recordNumber);
  IndexRecord players;
  // Only the two player numbers are set; the rest of the index record stays at its defaults.
  players.sentePlayer = static_cast<std::uint16_t>(entry.sentePlayer);
  players.gotePlayer = static_cast<std::uint16_t>(entry.gotePlayer);
  const GamePlayerNames names = PlayerNamesOfGame(masters_.players, kind_, players, header.plus);
  header.sente = Trim(names.sente);
  header.gote = Trim(names.gote);
  // A number of 0 means none, and the text then stays empty.
  if (entry.tournament != 0) {
    header.tournament =
        Trim(PadToWidth(TournamentName(masters_.tournaments, entry.tournament), kTournamentWidth));
  }
  if (entry.opening != 0) header.opening = Trim(OpeningName(masters_.openings, entry.opening));
  return header;
}

std::optional<StoredGameText> StoredGameSource::Read(const GameListEntry& entry) {
  // Results 0 to 8 become the digits '0' to '8', and any other value becomes '0'.
  game_.result = entry.result <= 8 ? static_cast<char>('0' + entry.result) : '0';
  const LoadGameRequest request{entry.recordNumber, entry.chainNumber, entry.handicap, true, 0};
  LoadedGame loaded = LoadGame(db_, request, game_, messages_);
  if (!loaded.loaded || game_.moveCount == 0) return std::nullopt;
  StoredGameText text;
  text.game = &game_;
  text.moveLines = std::move(loaded.moveLines);
  text.header = HeaderOf(entry);
  text.comments = [this](int file, int number) {
    return ReadComment(idxPath_, file, number, messages_);
  };
  return text;
}

}  // namespace sorvi
