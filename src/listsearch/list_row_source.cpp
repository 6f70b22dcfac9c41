/*
 * Builds the text of game-list rows from the open database. A ListRowSource opens the database
 * files once, and each Row call collects RowFacts through Facts before formatting them with
 * ListRowText. Facts reads the move count from the move slots, the detailed plus record by record
 * number, and, for position-search hits in move info mode, the move played from the found
 * position. That move comes from replaying the game into a reused TKifData. PageRows makes one
 * source per page and warns once when the move file cannot be opened.
 */
#include "listsearch/list_row_source.h"

#include <algorithm>
#include <vector>

#include "database/load_game.h"
#include "database/move_storage.h"
#include "database/text_field.h"
#include "model/kif_data.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kMoveTextSkip = 5;  // "001  " before the move itself
// Byte budget handed to CutLength when the found move text is shortened for its column.
constexpr std::size_t kFoundMoveBytes = 16;

}  // namespace

// Opens the index set for reading at construction; the files stay open for every row this source
// builds.
ListRowSource::ListRowSource(const DatabaseState& state, const MasterTables& masters)
    : state_(state), masters_(masters), db_(state.idxPath, state.kind, RecordFile::Access::kRead) {}

ListRowSource::~ListRowSource() = default;

bool ListRowSource::MovesReadable() { return db_.File(SetFile::kKif) != nullptr; }

PlusIndexRecord ListRowSource::ReadPlus(const GameListEntry& entry) {
  // Only plus databases have the ipx file; record numbers start at 1, so 0 or below yields an
  // empty record.
  if (state_.kind != DatabaseKind::kPlus || entry.recordNumber < 1) return {};
  RecordFile* ipx = db_.File(SetFile::kIpx);
  if (ipx == nullptr) return {};
  PlusIndexBytes bytes{};
  // Records are fixed-size and 1-based: record 3 starts at 2 * kIpxRecordSize.
  const std::uint64_t offset = std::uint64_t(entry.recordNumber - 1) * kIpxRecordSize;
  // A short read (past the end of the file) gives an empty record rather than a partial one.
  if (ipx->ReadAt(offset, bytes) != bytes.size()) return {};
  return ParsePlusIndexRecord(bytes);
}

std::string ListRowSource::FoundMove(const GameListEntry& entry) {
  // Made on first use and kept, so one game object serves every row of the page.
  if (!game_) game_ = std::make_unique<TKifData>();
  RecordedMessages quiet;  // a broken game shows what could be read
  LoadGameRequest request;
  request.gameNumber = entry.recordNumber;
  request.chainNumber = entry.chainNumber;
  request.handicapIndex = entry.handicap;
  // Loading stops one move past the matched ply, so the loaded text holds the move played from the
  // found position.
  request.stopCount = entry.matchedPly + 1;
  const LoadedGame loaded = LoadGame(db_, request, *game_, quiet);
  // Text of five bytes or fewer has nothing after the move number, so the column stays empty.
  if (loaded.text.size() <= kMoveTextSkip) return {};
  const std::string_view move = std::string_view(loaded.text).substr(kMoveTextSkip);
  return std::string(move.substr(0, CutLength(move, kFoundMoveBytes)));
}

RowFacts ListRowSource::Facts(const GameListEntry& entry, InfoMode mode) {
  RowFacts facts;
  // With no readable move slots, the move count keeps its default.
  if (const std::optional<MoveSlots> slots =
          ReadMoveSlots(db_, entry.recordNumber, entry.chainNumber)) {
    facts.moveCount = CountMoves(*slots);
  }
  facts.plus = ReadPlus(entry);
  // A negative matchedPly marks an entry without a position hit; only hits in move info mode pay
  // for the replay.
  if (mode == InfoMode::kHandicapOrMove && entry.matchedPly >= 0)
    facts.foundMove = FoundMove(entry);
  return facts;
}

std::string ListRowSource::Row(const GameListEntry& entry, const ListColumnModes& modes,
                               std::size_t playerWidth) {
  return ListRowText(entry, Facts(entry, modes.info), masters_, state_.kind, modes, playerWidth);
}

std::string ListRowSource::SenteName(const GameListEntry& entry) {
  return Trim(PlayerColumn(masters_, state_.kind, entry.sentePlayer, ReadPlus(entry).senteName,
                           kScreenPlayerWidth));
}

std::string ListRowSource::GoteName(const GameListEntry& entry) {
  return Trim(PlayerColumn(masters_, state_.kind, entry.gotePlayer, ReadPlus(entry).goteName,
                           kScreenPlayerWidth));
}

std::vector<std::string> PageRows(const DatabaseState& state, const MasterTables& masters,
                                  std::size_t first, std::size_t count,
                                  const ListColumnModes& modes, UserMessages& messages) {
  std::vector<std::string> rows;
  // Clips the page to the list: with 30 games, first 25 and count 10 give rows 25..29.
  const std::size_t end = std::min(state.gameList.size(), first + count);
  // A page starting at or past the end opens no files and shows no message.
  if (first >= end) return rows;
  ListRowSource source(state, masters);
  // The error is shown but rows are still built.
  if (!source.MovesReadable()) messages.Show(MessageKind::kError, kMoveFileErrorText);
  for (std::size_t i = first; i < end; ++i) {
    rows.push_back(source.Row(state.gameList[i], modes, kScreenPlayerWidth));
  }
  return rows;
}

}  // namespace sorvi
