#include "explorer/explorer_game_list.h"

#include "database/database_files.h"
#include "database/database_state.h"
#include "database/index_file.h"
#include "database/index_record.h"
#include "explorer/game_replay.h"

namespace sorvi {

namespace {

std::int16_t FoundSlot(RecordFile* kif, RecordFile* kf2, const IndexRecord& record, std::int32_t n,
                       const ExplorerQuery& query) {
  std::array<std::uint8_t, kKifRecordSize> bytes{};
  const int h = record.handicap;
  if (kif == nullptr || h >= kHandicapCount ||
      kif->ReadAt(static_cast<std::uint64_t>(n - 1) * kKifRecordSize, bytes) != bytes.size()) {
    return -1;
  }
  GameSlots slots(bytes.data(), kf2, record.chainNumber);
  const std::optional<FoundNext> found =
      FindInGame(slots, KeyedPosition(HandicapStart(h)), h, query.position, KeyOf(query.position),
                 query.plyLimit);
  return found ? static_cast<std::int16_t>(found->slot) : std::int16_t{-1};
}

}  // namespace

std::optional<std::vector<GameListEntry>> ExplorerGameList(
    const std::string& idxPath, const std::vector<std::int32_t>& numbers,
    const std::vector<std::int16_t>& foundSlots, const ExplorerQuery& query) {
  const std::optional<IndexFile> index = ReadIndexFile(idxPath);
  if (!index) return std::nullopt;
  std::optional<RecordFile> kif =
      RecordFile::Open(SiblingPath(idxPath, ext::kKif), RecordFile::Access::kRead);
  std::optional<RecordFile> kf2 =
      RecordFile::Open(SiblingPath(idxPath, ext::kKf2), RecordFile::Access::kRead);
  std::vector<GameListEntry> list;
  for (std::size_t i = 0; i < numbers.size() && list.size() < kMaxListedGames; ++i) {
    const std::int32_t n = numbers[i];
    if (n < 1 || static_cast<std::size_t>(n) > index->records.size()) continue;
    const IndexRecord& record = index->records[static_cast<std::size_t>(n - 1)];
    std::int16_t slot = i < foundSlots.size() ? foundSlots[i] : std::int16_t{-1};
    if (slot < 0) slot = FoundSlot(kif ? &*kif : nullptr, kf2 ? &*kf2 : nullptr, record, n, query);
    list.push_back(MakeGameListEntry(record, n, slot));
  }
  return list;
}

}  // namespace sorvi
