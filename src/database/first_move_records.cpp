/*
 * Maps a database's .kif read-only and hands out its fixed-size records by game number from 1,
 * giving the static kEmpty record for any number not in the file.
 */
#include "database/first_move_records.h"

namespace sorvi {

const std::array<std::uint8_t, kKifRecordSize> FirstMoveRecords::kEmpty{};

std::optional<FirstMoveRecords> FirstMoveRecords::Open(const std::string& idxPath) {
  DatabaseSession db(idxPath, DatabaseKind::kPlain, RecordFile::Access::kRead);
  RecordFile* kif = db.File(SetFile::kKif);
  if (kif == nullptr) return std::nullopt;
  // The mapping stays valid after the file is closed.
  std::optional<FileMapping> mapping;
  // An empty .kif is not mapped; mapping_ then stays empty and every Record call gives kEmpty.
  if (kif->Size() > 0) {
    mapping = FileMapping::Map(*kif);
    if (!mapping) return std::nullopt;
  }
  return FirstMoveRecords(db.Path(SetFile::kKif), std::move(mapping));
}

std::span<const std::uint8_t, kKifRecordSize> FirstMoveRecords::Record(std::int32_t n) const {
  if (n < 1 || !mapping_) return kEmpty;
  const std::span<const std::uint8_t> bytes = mapping_->Bytes();
  // Game 3 starts two records in; a last record cut short counts as beyond the end.
  const std::uint64_t at = static_cast<std::uint64_t>(n - 1) * kKifRecordSize;
  if (at + kKifRecordSize > bytes.size()) return kEmpty;
  return std::span<const std::uint8_t, kKifRecordSize>(bytes.data() + at, kKifRecordSize);
}

}  // namespace sorvi
