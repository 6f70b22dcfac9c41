#include "listsearch/search_scan.h"

#include <array>
#include <vector>

#include "database/database_files.h"
#include "database/database_session.h"
#include "database/move_slots.h"
#include "database/move_storage.h"
#include "database/plus_index_record.h"

namespace sorvi {

const char kSearchingLabel[] = "【 検 索 中 】";

namespace {

constexpr long kProgressEvery = 100;

// Reads game n's first move record; nullopt when it cannot be read.
std::optional<MoveSlots> FirstMoveRecord(DatabaseSession& db, std::int32_t n) {
  RecordFile* kif = db.File(SetFile::kKif);
  if (kif == nullptr) return std::nullopt;
  std::array<std::uint8_t, kKifRecordSize> bytes{};
  if (kif->ReadAt(static_cast<std::uint64_t>(n - 1) * kKifRecordSize, bytes) != bytes.size()) {
    return std::nullopt;
  }
  MoveSlots slots{};
  ParseSlotRecord(bytes, 0, slots);
  return slots;
}

// The entry with its matched ply when it passes every condition; nullopt otherwise.
std::optional<GameListEntry> Tested(GameListEntry entry, const SearchRequest& request,
                                    DatabaseSession& db) {
  if (!EntryMatches(entry, request.conditions, request.dates)) return std::nullopt;
  entry.matchedPly = -1;
  if (!request.position) return entry;
  const std::optional<MoveSlots> slots = FirstMoveRecord(db, entry.recordNumber);
  if (!slots) return std::nullopt;  // unreadable moves cannot hold the position
  const std::optional<int> ply = MatchedPly(*slots, entry.handicap, *request.position);
  if (!ply) return std::nullopt;
  entry.matchedPly = static_cast<std::int16_t>(*ply);
  return entry;
}

int Finish(DatabaseState& state, std::vector<GameListEntry>& hits) {
  const int count = static_cast<int>(hits.size());
  if (count > 0) {
    for (GameListEntry& e : hits) e.selected = 0;
    state.gameList = std::move(hits);
  }
  return count;
}

}  // namespace

std::optional<int> SearchDatabase(DatabaseState& state, const SearchRequest& request,
                                  Progress& progress) {
  DatabaseSession db(state.idxPath, state.kind, RecordFile::Access::kRead);
  RecordFile* idx = db.File(SetFile::kIdx);
  if (idx == nullptr) return std::nullopt;
  const std::uint64_t records = idx->RecordCount(kIdxRecordSize);
  const std::uint64_t games =
      std::min<std::uint64_t>(records > 0 ? records - 1 : 0, kMaxListedGames);
  std::vector<GameListEntry> hits;
  std::array<std::uint8_t, kIdxRecordSize> bytes{};
  for (std::uint64_t n = 1; n <= games; ++n) {
    if (idx->ReadAt(n * kIdxRecordSize, bytes) != bytes.size()) return std::nullopt;
    const auto number = static_cast<std::int32_t>(n);
    const GameListEntry entry = MakeGameListEntry(ParseIndexRecord(bytes), number, -1);
    if (std::optional<GameListEntry> hit = Tested(entry, request, db)) hits.push_back(*hit);
    if (n % kProgressEvery == 0) progress.Report(kSearchingLabel, static_cast<long>(n));
  }
  return Finish(state, hits);
}

std::optional<int> NarrowGameList(DatabaseState& state, const SearchRequest& request,
                                  Progress& progress) {
  DatabaseSession db(state.idxPath, state.kind, RecordFile::Access::kRead);
  std::vector<GameListEntry> hits;
  long read = 0;
  for (const GameListEntry& entry : state.gameList) {
    if (std::optional<GameListEntry> hit = Tested(entry, request, db)) hits.push_back(*hit);
    if (++read % kProgressEvery == 0) progress.Report(kSearchingLabel, read);
  }
  return Finish(state, hits);
}

std::optional<int> SearchDetails(DatabaseState& state, const DetailRequest& request,
                                 Progress& progress) {
  if (state.kind != DatabaseKind::kPlus) return std::nullopt;
  DatabaseSession db(state.idxPath, state.kind, RecordFile::Access::kRead);
  RecordFile* idx = db.File(SetFile::kIdx);
  RecordFile* ipx = db.File(SetFile::kIpx);
  if (idx == nullptr || ipx == nullptr) return std::nullopt;
  const std::uint64_t records = idx->RecordCount(kIdxRecordSize);
  const std::uint64_t games =
      std::min<std::uint64_t>(records > 0 ? records - 1 : 0, kMaxListedGames);
  std::vector<GameListEntry> hits;
  std::array<std::uint8_t, kIdxRecordSize> indexBytes{};
  std::array<std::uint8_t, kIpxRecordSize> plusBytes{};
  for (std::uint64_t n = 1; n <= games; ++n) {
    if (idx->ReadAt(n * kIdxRecordSize, indexBytes) != indexBytes.size() ||
        ipx->ReadAt((n - 1) * kIpxRecordSize, plusBytes) != plusBytes.size()) {
      return std::nullopt;
    }
    const PlusIndexRecord plus = ParsePlusIndexRecord(plusBytes);
    if (n % kProgressEvery == 0) progress.Report(kSearchingLabel, static_cast<long>(n));
    if (!DetailMatches(plus, request)) continue;
    const IndexRecord index = ParseIndexRecord(indexBytes);
    if (request.comments != CommentCondition::kAny) {
      const auto number = static_cast<std::int32_t>(n);
      bool has = plus.startCommentNumber != 0 || plus.endCommentNumber != 0;
      if (!has) {
        RecordedMessages unreadable;  // a block that cannot be read holds no comments
        const std::optional<PlusMoveBlock> block =
            ReadPlusMoveBlock(db, number, index.chainNumber, unreadable);
        has = block && HasMoveComments(*block);
      }
      if (has != (request.comments == CommentCondition::kWith)) continue;
    }
    hits.push_back(MakeGameListEntry(index, static_cast<std::int32_t>(n), -1));
  }
  return Finish(state, hits);
}

}  // namespace sorvi
