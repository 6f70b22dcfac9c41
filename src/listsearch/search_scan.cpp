#include "listsearch/search_scan.h"

#include <algorithm>
#include <array>
#include <span>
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
constexpr std::uint64_t kBlockGames = 4096;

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

std::uint64_t StoredGames(RecordFile& idx) {
  const std::uint64_t records = idx.RecordCount(kIdxRecordSize);
  return std::min<std::uint64_t>(records > 0 ? records - 1 : 0, kMaxListedGames);
}

// Walks the stored games in large blocks: visit(n, index record bytes, the game's
// record of `perGame` bytes in `companion` or nullptr). A game whose companion record is
// missing (a short file) is visited with nullptr. False when the .idx cannot be read.
template <typename Visit>
bool ForEachStoredGame(RecordFile& idx, RecordFile* companion, std::size_t perGame,
                       Progress& progress, Visit visit) {
  const std::uint64_t games = StoredGames(idx);
  std::vector<std::uint8_t> indexBlock(kBlockGames * kIdxRecordSize);
  std::vector<std::uint8_t> companionBlock(companion ? kBlockGames * perGame : 0);
  for (std::uint64_t done = 0; done < games; done += kBlockGames) {
    const std::uint64_t n = std::min(kBlockGames, games - done);
    const std::size_t indexBytes = static_cast<std::size_t>(n * kIdxRecordSize);
    if (idx.ReadAt((done + 1) * kIdxRecordSize, std::span(indexBlock).first(indexBytes)) !=
        indexBytes) {
      return false;
    }
    std::uint64_t companions = 0;
    if (companion != nullptr) {
      const std::size_t got = companion->ReadAt(
          done * perGame, std::span(companionBlock).first(static_cast<std::size_t>(n * perGame)));
      companions = got / perGame;
    }
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::span<const std::uint8_t, kIdxRecordSize> record(
          indexBlock.data() + i * kIdxRecordSize, kIdxRecordSize);
      const std::uint8_t* other = i < companions ? companionBlock.data() + i * perGame : nullptr;
      const std::uint64_t number = done + i + 1;
      visit(static_cast<std::int32_t>(number), record, other);
      if (number % kProgressEvery == 0) progress.Report(kSearchingLabel, static_cast<long>(number));
    }
  }
  return true;
}

// The entry with its matched ply when it passes; nullopt otherwise. `match` replays the
// game's moves; it is called only when there is a position condition.
template <typename Match>
std::optional<GameListEntry> Tested(GameListEntry entry, const SearchRequest& request,
                                    bool byPosition, Match match) {
  if (!EntryMatches(entry, request.conditions, request.dates)) return std::nullopt;
  entry.matchedPly = -1;
  if (!byPosition) return entry;
  const std::optional<int> ply = match();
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

bool HasComments(DatabaseSession& db, std::int32_t n, const IndexRecord& index,
                 const PlusIndexRecord& plus) {
  if (plus.startCommentNumber != 0 || plus.endCommentNumber != 0) return true;
  RecordedMessages unreadable;  // a block that cannot be read holds no comments
  const std::optional<PlusMoveBlock> block =
      ReadPlusMoveBlock(db, n, index.chainNumber, unreadable);
  return block && HasMoveComments(*block);
}

}  // namespace

std::optional<int> SearchDatabase(DatabaseState& state, const SearchRequest& request,
                                  Progress& progress) {
  DatabaseSession db(state.idxPath, state.kind, RecordFile::Access::kRead);
  RecordFile* idx = db.File(SetFile::kIdx);
  if (idx == nullptr) return std::nullopt;
  std::optional<PositionMatcher> matcher;
  if (request.position) matcher.emplace(*request.position);
  RecordFile* kif = matcher ? db.File(SetFile::kKif) : nullptr;
  std::vector<GameListEntry> hits;
  const bool read = ForEachStoredGame(
      *idx, kif, kKifRecordSize, progress,
      [&](std::int32_t n, std::span<const std::uint8_t, kIdxRecordSize> record,
          const std::uint8_t* moves) {
        const GameListEntry entry = MakeGameListEntry(ParseIndexRecord(record), n, -1);
        const auto match = [&]() -> std::optional<int> {
          // A game without its move record cannot hold the position.
          if (moves == nullptr) return std::nullopt;
          return matcher->MatchedPly(moves, entry.handicap);
        };
        if (auto hit = Tested(entry, request, matcher.has_value(), match)) hits.push_back(*hit);
      });
  if (!read) return std::nullopt;
  return Finish(state, hits);
}

std::optional<int> NarrowGameList(DatabaseState& state, const SearchRequest& request,
                                  Progress& progress) {
  DatabaseSession db(state.idxPath, state.kind, RecordFile::Access::kRead);
  std::optional<PositionMatcher> matcher;
  if (request.position) matcher.emplace(*request.position);
  std::vector<GameListEntry> hits;
  long read = 0;
  for (const GameListEntry& entry : state.gameList) {
    const auto match = [&]() -> std::optional<int> {
      const std::optional<MoveSlots> slots = FirstMoveRecord(db, entry.recordNumber);
      if (!slots) return std::nullopt;
      return matcher->MatchedPly(*slots, entry.handicap);
    };
    if (auto hit = Tested(entry, request, matcher.has_value(), match)) hits.push_back(*hit);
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
  std::vector<GameListEntry> hits;
  const bool read = ForEachStoredGame(
      *idx, ipx, kIpxRecordSize, progress,
      [&](std::int32_t n, std::span<const std::uint8_t, kIdxRecordSize> record,
          const std::uint8_t* extended) {
        if (extended == nullptr) return;  // no extended record: nothing to match
        const PlusIndexRecord plus = ParsePlusIndexRecord(
            std::span<const std::uint8_t, kIpxRecordSize>(extended, kIpxRecordSize));
        if (!DetailMatches(plus, request)) return;
        const IndexRecord index = ParseIndexRecord(record);
        if (request.comments != CommentCondition::kAny &&
            HasComments(db, n, index, plus) != (request.comments == CommentCondition::kWith)) {
          return;
        }
        hits.push_back(MakeGameListEntry(index, n, -1));
      });
  if (!read) return std::nullopt;
  return Finish(state, hits);
}

}  // namespace sorvi
