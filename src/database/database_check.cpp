/*
 * Checks a database when it is opened. CheckDatabase compares the record counts of the .idx and
 * .kif with the game count taken from the header. It then hands that count to CheckPlusFiles. When
 * the .ipx still holds 192-byte records, WidenPlusIndex rewrites it as 256-byte records in a
 * temporary .ip$ and renames that over the original. The state's game count is written only after
 * the plain counts agree. Free space is measured in the folder of the .idx, because the temporary
 * is built there.
 */
#include "database/database_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "database/database_files.h"

namespace sorvi {

namespace {

constexpr std::string_view kDiskFullMessage = "\rディスクの残容量が不足しています。";

// Free bytes in the folder that holds `path`; a bare file name means the current folder. On error
// this returns 0, so the widening's space check then fails and nothing is written.
std::uint64_t FreeSpaceBeside(const std::string& path) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const std::filesystem::space_info info = std::filesystem::space(folder, ec);
  return ec ? 0 : info.available;
}

// nullopt rather than 0 on error, so a missing file is never taken for an empty one.
std::optional<std::uint64_t> FileSize(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

// Copies every 192-byte record into a zero-filled 256-byte record of `to`.
bool CopyWidened(RecordFile& from, RecordFile& to, std::int64_t count) {
  // Works in batches of 1024 records, for example 2500 records run as 1024, 1024 and 452.
  constexpr std::int64_t kBatch = 1024;
  std::vector<std::uint8_t> in(kBatch * kOldIpxRecordSize);
  std::vector<std::uint8_t> out(kBatch * kIpxRecordSize);
  for (std::int64_t done = 0; done < count;) {
    const std::int64_t n = std::min(kBatch, count - done);
    const std::size_t inBytes = static_cast<std::size_t>(n) * kOldIpxRecordSize;
    // A short read, such as from a file that shrank, fails the whole widening.
    if (from.ReadAt(done * kOldIpxRecordSize, std::span(in).first(inBytes)) != inBytes) {
      return false;
    }
    // copy_n fills only the first 192 bytes of each 256-byte slot, so this fill is what the
    // remaining 64 bytes of every record hold.
    std::fill(out.begin(), out.end(), 0);
    for (std::int64_t i = 0; i < n; ++i) {
      std::copy_n(in.begin() + i * kOldIpxRecordSize, kOldIpxRecordSize,
                  out.begin() + i * kIpxRecordSize);
    }
    const std::size_t outBytes = static_cast<std::size_t>(n) * kIpxRecordSize;
    // Offsets scale by the new size: record `done + i` lands at `(done + i) * 256`.
    if (!to.WriteAt(done * kIpxRecordSize, std::span(out).first(outBytes))) return false;
    done += n;
  }
  return true;
}

}  // namespace

bool WidenPlusIndex(const std::string& idxPath, std::int64_t count, std::uint64_t freeBytes,
                    UserMessages& messages) {
  const std::string ipxPath = SiblingPath(idxPath, ext::kIpx);
  const std::optional<std::uint64_t> size = FileSize(ipxPath);
  // Only an .ipx of exactly `count` old records is widened; for example 10 games need 1920 bytes.
  // A negative count is also refused.
  if (!size || count < 0 || *size != static_cast<std::uint64_t>(count) * kOldIpxRecordSize) {
    return false;
  }
  // The old file stays while the new one is built, so the widened size plus 1 KiB must be strictly
  // below free space; 10 games need more than 2560 + 1024 = 3584 free bytes.
  if (static_cast<std::uint64_t>(count) * kIpxRecordSize + 1024 >= freeBytes) {
    messages.Show(MessageKind::kWarning, std::string(kDiskFullMessage));
    return false;
  }
  const std::string tempPath = SiblingPath(idxPath, ext::kIpxTemp);
  std::optional<RecordFile> from = RecordFile::Open(ipxPath, RecordFile::Access::kRead);
  std::optional<RecordFile> to = RecordFile::Create(tempPath);
  // Syncing before the rename means the rename never exposes a half-written file; the chain stops
  // at the first failure.
  bool ok = from && to && CopyWidened(*from, *to, count) && to->Sync();
  // Close runs even after a failed copy, and a failing close also fails the result.
  if (to) ok = to->Close() && ok;
  if (from) from->Close();
  // On any failure the temporary is removed and the old .ipx is left in place.
  if (ok) ok = RenameOver(tempPath, ipxPath);
  if (!ok) RemoveFile(tempPath);
  return ok;
}

CheckResult CheckPlusFiles(const std::string& idxPath, std::int64_t count, UserMessages& messages) {
  const std::string ipxPath = SiblingPath(idxPath, ext::kIpx);
  const std::string kpfPath = SiblingPath(idxPath, ext::kKpf);
  if (!FileExists(ipxPath) || !FileExists(kpfPath) ||
      !FileExists(SiblingPath(idxPath, ext::kCp0))) {
    // Without all three of .ipx, .kpf and .cp0 the database counts as plain, not broken.
    return CheckResult::kPlain;
  }
  const std::optional<std::uint64_t> ipxSize = FileSize(ipxPath);
  const std::optional<std::uint64_t> kpfSize = FileSize(kpfPath);
  if (!ipxSize || !kpfSize) return CheckResult::kPlusBroken;
  const auto records = static_cast<std::uint64_t>(count);
  // The widening only mends the .ipx; a .kpf of another length stays broken.
  if (*kpfSize / kKpfRecordSize != records) return CheckResult::kPlusBroken;
  // Integer division ignores trailing partial bytes. An old-format file fails here unless count is
  // 0: 4 games make 768 bytes, and 768 / 256 = 3, not 4, so widening is tried.
  if (*ipxSize / kIpxRecordSize == records) return CheckResult::kPlus;
  return WidenPlusIndex(idxPath, count, FreeSpaceBeside(idxPath), messages)
             ? CheckResult::kPlus
             : CheckResult::kPlusBroken;
}

CheckResult CheckDatabase(const std::string& idxPath, DatabaseState& state,
                          UserMessages& messages) {
  const std::string kifPath = SiblingPath(idxPath, ext::kKif);
  if (!FileExists(kifPath)) return CheckResult::kBroken;
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kReadWrite);
  std::optional<RecordFile> kif = RecordFile::Open(kifPath, RecordFile::Access::kReadWrite);
  // Both files are opened for writing, so one that cannot be written is reported as kCannotOpen
  // before any count is checked.
  if (!idx || !kif) return CheckResult::kCannotOpen;
  const std::uint64_t idxRecords = idx->RecordCount(kIdxRecordSize);
  const std::uint64_t kifRecords = kif->RecordCount(kKifRecordSize);
  IndexBytes headerBytes{};
  if (idx->ReadAt(0, headerBytes) != headerBytes.size()) return CheckResult::kCannotOpen;
  idx->Close();
  kif->Close();
  const std::int64_t count = HeaderGameCount(ParseIndexHeader(headerBytes), idxRecords);
  // The .idx holds the header plus one record per game, and the .kif one record per game: 5 games
  // need 6 index records and 5 move records.
  if (idxRecords != static_cast<std::uint64_t>(count) + 1 || kifRecords + 1 != idxRecords) {
    return CheckResult::kBroken;
  }
  const CheckResult result = CheckPlusFiles(idxPath, count, messages);
  // Set for every plus result, kPlusBroken included, but never after kBroken or kCannotOpen.
  state.gameCount = count;
  return result;
}

}  // namespace sorvi
