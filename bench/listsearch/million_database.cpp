#include "million_database.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/index_record.h"
#include "database/move_encoding.h"
#include "database/move_slots.h"
#include "database/plus_index_record.h"
#include "game_generator.h"

namespace sorvi::bench {

namespace {

constexpr int kDistinctGames = 1000;

// Writes `records` records of `recordSize` bytes, record i being make(i), in large blocks.
template <typename Make>
bool WriteRecords(const std::string& path, std::size_t recordSize, std::size_t first, int records,
                  Make make) {
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kReadWrite);
  if (!file) return false;
  constexpr int kBlock = 4096;
  std::vector<std::uint8_t> block;
  for (int start = 0; start < records; start += kBlock) {
    const int n = std::min(kBlock, records - start);
    block.assign(static_cast<std::size_t>(n) * recordSize, 0);
    for (int i = 0; i < n; ++i)
      make(start + i, block.data() + static_cast<std::size_t>(i) * recordSize);
    if (!file->WriteAt((first + static_cast<std::size_t>(start)) * recordSize, block)) return false;
  }
  return true;
}

}  // namespace

bool MakeMillionDatabase(const std::string& idx, bool plus) {
  if (!CreatePlainFiles(idx) || (plus && !CreatePlusFiles(idx))) return false;
  bench::GameGenerator generator(4242);
  std::vector<EncodedMoves> encoded;
  for (int i = 0; i < kDistinctGames; ++i) encoded.push_back(EncodeMoves(generator.Next()));
  const auto indexOf = [](int i) {
    IndexRecord r;
    r.sentePlayer = static_cast<std::uint16_t>(i % 997);
    r.gotePlayer = static_cast<std::uint16_t>((i * 7) % 991);
    r.tournament = static_cast<std::uint16_t>(i % 50);
    r.year = static_cast<std::uint16_t>(1950 + i % 70);
    r.month = static_cast<std::uint16_t>(1 + i % 12);
    r.day = static_cast<std::uint16_t>(1 + i % 28);
    r.result = static_cast<std::uint16_t>(i % 9);
    r.opening = static_cast<std::uint16_t>(i % 40);
    return r;
  };
  IndexHeader header;
  SetHeaderGameCount(header, kMillionGames);
  const IndexBytes h = SerializeIndexHeader(header);
  bool ok = WriteRecords(idx, kIdxRecordSize, 0, 1,
                         [&](int, std::uint8_t* out) { std::memcpy(out, h.data(), h.size()); });
  ok = ok && WriteRecords(idx, kIdxRecordSize, 1, kMillionGames, [&](int i, std::uint8_t* out) {
         const IndexBytes b = SerializeIndexRecord(indexOf(i));
         std::memcpy(out, b.data(), b.size());
       });
  ok = ok && WriteRecords(SiblingPath(idx, ext::kKif), kKifRecordSize, 0, kMillionGames,
                          [&](int i, std::uint8_t* out) {
                            const SlotRecordBytes b =
                                SerializeSlotRecord(encoded[i % kDistinctGames].slots, 0);
                            std::memcpy(out, b.data(), b.size());
                          });
  if (!plus) return ok;
  ok = ok && WriteRecords(SiblingPath(idx, ext::kIpx), kIpxRecordSize, 0, kMillionGames,
                          [&](int i, std::uint8_t* out) {
                            PlusIndexRecord p;
                            p.senteRating = static_cast<std::uint16_t>(1500 + i % 500);
                            p.goteRating = static_cast<std::uint16_t>(1500 + i % 300);
                            p.moveCount = static_cast<std::uint16_t>(
                                CountMoves(encoded[i % kDistinctGames].slots));
                            const PlusIndexBytes b = SerializePlusIndexRecord(p);
                            std::memcpy(out, b.data(), b.size());
                          });
  ok = ok && WriteRecords(SiblingPath(idx, ext::kKpf), kKpfRecordSize, 0, kMillionGames,
                          [&](int i, std::uint8_t* out) {
                            const BlockRecordBytes b =
                                SerializeBlockRecord(encoded[i % kDistinctGames].block, 0);
                            std::memcpy(out, b.data(), b.size());
                          });
  return ok;
}

}  // namespace sorvi::bench
