/*
 * Manages the chain-number bitmap kept in record 0 of the .kp2 file. Allocating and freeing each
 * open the file, read the whole 2048-byte bitmap, change one bit and write it back. A missing .kp2
 * is first rebuilt from the chain numbers stored in the .idx, and a missing .kf2 is created empty.
 */
#include "database/chain_bitmap.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/index_record.h"

namespace sorvi {

namespace {

bool ValidChain(int c) { return c >= 1 && c <= kMaxChainNumber; }

// The chain numbers the games of the set already own.
ChainBitmap BitmapFromIndex(const std::string& idxPath) {
  ChainBitmap bitmap{};
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kRead);
  // A .idx that cannot be opened gives an empty bitmap, so every number looks free.
  if (!idx) return bitmap;
  const std::uint64_t records = idx->RecordCount(kIdxRecordSize);
  constexpr std::uint64_t kBlock = 4096;
  std::vector<std::uint8_t> block(kBlock * kIdxRecordSize);
  // Index record 0 is skipped. Records from 1 are read 4096 at a time, so the buffer stays the
  // same size for any index.
  for (std::uint64_t first = 1; first < records; first += kBlock) {
    const std::uint64_t n = std::min(kBlock, records - first);
    const std::size_t got =
        idx->ReadAt(first * kIdxRecordSize, std::span(block).first(n * kIdxRecordSize));
    // Only complete records are parsed, so a short last read drops its partial record.
    for (std::size_t i = 0; i + kIdxRecordSize <= got; i += kIdxRecordSize) {
      // The chain number is the little-endian 16-bit field at byte 30 of each index record; values
      // outside 1..16384 are ignored.
      const int c = block[i + 30] | (block[i + 31] << 8);
      if (ValidChain(c)) MarkChain(bitmap, c, true);
    }
  }
  return bitmap;
}

bool CreateBitmapFile(const std::string& kp2Path) {
  const ChainBitmap bitmap = BitmapFromIndex(SiblingPath(kp2Path, ext::kIdx));
  if (!ReplaceFileContents(kp2Path, bitmap)) return false;
  const std::string kf2Path = SiblingPath(kp2Path, ext::kKf2);
  // An existing .kf2 is left untouched; only a missing one is created empty.
  return FileExists(kf2Path) || ReplaceFileContents(kf2Path, {});
}

}  // namespace

bool IsChainInUse(const ChainBitmap& bitmap, int c) {
  // Bits run from the most significant one: c = 1 is byte 0 bit 0x80, and c = 10 is byte 1 bit
  // 0x40.
  return ValidChain(c) && (bitmap[(c - 1) / 8] & (0x80 >> ((c - 1) % 8))) != 0;
}

void MarkChain(ChainBitmap& bitmap, int c, bool inUse) {
  if (!ValidChain(c)) return;
  const auto bit = static_cast<std::uint8_t>(0x80 >> ((c - 1) % 8));
  std::uint8_t& byte = bitmap[(c - 1) / 8];
  byte = static_cast<std::uint8_t>(inUse ? (byte | bit) : (byte & ~bit));
}

bool EnsureChainFiles(const std::string& kp2Path) {
  if (!FileExists(kp2Path)) return CreateBitmapFile(kp2Path);
  const std::string kf2Path = SiblingPath(kp2Path, ext::kKf2);
  return FileExists(kf2Path) || ReplaceFileContents(kf2Path, {});
}

ChainAllocation AllocateChainNumber(const std::string& kp2Path, UserMessages& messages) {
  if (!FileExists(kp2Path) && !CreateBitmapFile(kp2Path)) {
    ShowWriteError(messages, kp2Path);
    return {};
  }
  std::optional<RecordFile> file = RecordFile::Open(kp2Path, RecordFile::Access::kReadWrite);
  ChainBitmap bitmap{};
  // A .kp2 shorter than the bitmap is reported as a damaged game file.
  if (!file || file->ReadAt(0, bitmap) != bitmap.size()) {
    messages.Show(MessageKind::kError,
                  "\r棋譜ファイルが壊れています。[GetChainNo]\r\r\"" + kp2Path + "\"");
    return {};
  }
  // Full bytes are skipped 8 numbers at a time; a byte not equal to 0xFF has a free bit, so the
  // inner scan stays in it. With byte 0 = 0xE0, numbers 1 to 3 are taken and 4 is handed out.
  for (int c = 1; c <= kMaxChainNumber; c += 8) {
    if (bitmap[(c - 1) / 8] == 0xFF) continue;
    while (IsChainInUse(bitmap, c)) ++c;
    MarkChain(bitmap, c, true);
    // The bitmap is written and closed before the number is returned, so a failed write hands out
    // no number.
    if (!file->WriteAt(0, bitmap) || !file->Close()) {
      ShowWriteError(messages, kp2Path);
      return {};
    }
    return {static_cast<ChainNumber>(c), false};
  }
  // All 16384 numbers are in use: number 0 with tableFull set.
  return {0, true};
}

bool FreeChainNumber(int c, const std::string& kp2Path) {
  std::optional<RecordFile> file = RecordFile::Open(kp2Path, RecordFile::Access::kReadWrite);
  ChainBitmap bitmap{};
  // Unlike allocation, freeing never creates a missing .kp2; it just fails.
  if (!ValidChain(c) || !file || file->ReadAt(0, bitmap) != bitmap.size()) return false;
  MarkChain(bitmap, c, false);
  return file->WriteAt(0, bitmap) && file->Close();
}

}  // namespace sorvi
