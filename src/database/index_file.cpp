/*
 * Loads the .idx header and every game record into an IndexFile, reading the records after the
 * header in blocks of 16384.
 */
#include "database/index_file.h"

#include <algorithm>
#include <span>

#include "database/database_files.h"

namespace sorvi {

std::optional<IndexFile> ReadIndexFile(const std::string& idxPath) {
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kRead);
  if (!idx) return std::nullopt;
  const std::uint64_t records = idx->RecordCount(kIdxRecordSize);
  IndexBytes headerBytes{};
  // A file with no whole record, or whose header cannot be read in full, gives nullopt.
  if (records == 0 || idx->ReadAt(0, headerBytes) != headerBytes.size()) return std::nullopt;
  IndexFile file;
  file.header = ParseIndexHeader(headerBytes);
  file.records.reserve(static_cast<std::size_t>(records - 1));
  constexpr std::uint64_t kBlockRecords = 16384;
  std::vector<std::uint8_t> block(kBlockRecords * kIdxRecordSize);
  for (std::uint64_t first = 1; first < records; first += kBlockRecords) {
    // Example: 20000 records give one block of 16384 records starting at record 1, then one of
    // 3615 starting at record 16385.
    const std::uint64_t n = std::min(kBlockRecords, records - first);
    const std::size_t bytes = static_cast<std::size_t>(n * kIdxRecordSize);
    // Any short block fails the whole read, so a partial IndexFile is never returned.
    if (idx->ReadAt(first * kIdxRecordSize, std::span(block).first(bytes)) != bytes) {
      return std::nullopt;
    }
    for (std::uint64_t i = 0; i < n; ++i) {
      file.records.push_back(ParseIndexRecord(
          std::span<const std::uint8_t, 32>(block.data() + i * kIdxRecordSize, 32)));
    }
  }
  return file;
}

}  // namespace sorvi
