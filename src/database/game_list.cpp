/*
 * Fills the in-memory game list from the .idx alone, reading records in blocks of 16384 and
 * turning each one into a GameListEntry numbered by its position in the file.
 */
#include "database/game_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "database/database_files.h"

namespace sorvi {

bool LoadGameList(DatabaseState& state) {
  state.gameList.clear();
  std::optional<RecordFile> idx = RecordFile::Open(state.idxPath, RecordFile::Access::kRead);
  if (!idx) return false;
  const std::uint64_t records = idx->RecordCount(kIdxRecordSize);
  // Record 0 is the header, so N records hold N - 1 games, capped at kMaxListedGames; an empty
  // file gives an empty list.
  const std::uint64_t games =
      std::min<std::uint64_t>(records > 0 ? records - 1 : 0, kMaxListedGames);
  state.gameList.reserve(games);
  // One sequential pass in large blocks; nothing but the .idx is read.
  constexpr std::uint64_t kBlockRecords = 16384;
  std::vector<std::uint8_t> block(kBlockRecords * kIdxRecordSize);
  std::uint64_t done = 0;
  while (done < games) {
    const std::uint64_t n = std::min(kBlockRecords, games - done);
    const std::size_t bytes = static_cast<std::size_t>(n * kIdxRecordSize);
    // Game done + 1 starts at record done + 1, just past the header.
    const std::size_t got = idx->ReadAt((done + 1) * kIdxRecordSize, std::span(block).first(bytes));
    const std::uint64_t whole = got / kIdxRecordSize;
    for (std::uint64_t i = 0; i < whole; ++i) {
      const std::span<const std::uint8_t, 32> record(block.data() + i * kIdxRecordSize, 32);
      state.gameList.push_back(
          MakeGameListEntry(ParseIndexRecord(record), static_cast<std::int32_t>(done + i + 1), -1));
    }
    // After a short read the whole records already added stay in the list, and false is returned.
    if (whole < n) return false;
    done += n;
  }
  return true;
}

}  // namespace sorvi
