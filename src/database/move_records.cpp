// Reading a game's slots and block, and changing single block entries.
#include <functional>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/move_storage.h"

namespace sorvi {

namespace {

using Access = RecordFile::Access;

bool ValidChain(int c) { return c >= 1 && c <= kMaxChainNumber; }

// Reads one record into `bytes`; a missing file or record leaves them as they are.
template <std::size_t N>
void ReadOptionalRecord(const std::string& path, std::uint64_t record,
                        std::array<std::uint8_t, N>& bytes) {
  std::optional<RecordFile> file = RecordFile::Open(path, Access::kRead);
  std::array<std::uint8_t, N> read{};
  if (file && file->ReadAt(record * N, read) == N) bytes = read;
}

// The entry of move m, or -1 when there is none.
int EntryOfMove(int m, char handicapCode) {
  const int e = m - 1 + (handicapCode != '0' ? 1 : 0);
  return m >= 1 && e < kSlotCount ? e : -1;
}

bool ModifyEntry(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                 UserMessages& messages, const std::function<void(PlusMoveEntry&)>& change) {
  const int e = EntryOfMove(m, handicapCode);
  if (e < 0) return false;
  std::optional<PlusMoveBlock> block = ReadPlusMoveBlock(idxPath, n, c, messages);
  // Writing back a block that was not read would wipe the game's times and comments.
  if (!block) return false;
  change((*block)[e]);
  return WritePlusMoveBlock(idxPath, n, c, *block, messages);
}

}  // namespace

std::optional<MoveSlots> ReadMoveSlots(const std::string& idxPath, std::int32_t n, int c) {
  if (n <= 0) return std::nullopt;
  std::optional<RecordFile> kif = RecordFile::Open(SiblingPath(idxPath, ext::kKif), Access::kRead);
  SlotRecordBytes first{};
  if (!kif ||
      kif->ReadAt(static_cast<std::uint64_t>(n - 1) * kKifRecordSize, first) != first.size()) {
    return std::nullopt;
  }
  MoveSlots slots{};
  ParseSlotRecord(first, 0, slots);
  if (ValidChain(c)) {
    SlotRecordBytes second{};
    ReadOptionalRecord(SiblingPath(idxPath, ext::kKf2), static_cast<std::uint64_t>(c - 1), second);
    ParseSlotRecord(second, 1, slots);
  }
  return slots;
}

std::optional<PlusMoveBlock> ReadPlusMoveBlock(const std::string& idxPath, std::int32_t n, int c,
                                               UserMessages& messages) {
  const std::string kpfPath = SiblingPath(idxPath, ext::kKpf);
  std::optional<RecordFile> kpf = RecordFile::Open(kpfPath, Access::kRead);
  BlockRecordBytes first{};
  if (n <= 0 || !kpf ||
      kpf->ReadAt(static_cast<std::uint64_t>(n - 1) * kKpfRecordSize, first) != first.size()) {
    ShowReadError(messages, kpfPath);
    return std::nullopt;
  }
  PlusMoveBlock block{};
  ParseBlockRecord(first, 0, block);
  if (ValidChain(c)) {
    BlockRecordBytes second{};
    ReadOptionalRecord(SiblingPath(idxPath, ext::kKp2), static_cast<std::uint64_t>(c), second);
    ParseBlockRecord(second, 1, block);
  }
  return block;
}

bool WritePlusMoveBlock(const std::string& idxPath, std::int32_t n, int c,
                        const PlusMoveBlock& block, UserMessages& messages) {
  const std::string kpfPath = SiblingPath(idxPath, ext::kKpf);
  std::optional<RecordFile> kpf = RecordFile::Open(kpfPath, Access::kReadWrite);
  const bool placeable =
      kpf && n > 0 && static_cast<std::uint64_t>(n) <= kpf->RecordCount(kKpfRecordSize) + 1;
  if (!placeable ||
      !kpf->WriteAt(static_cast<std::uint64_t>(n - 1) * kKpfRecordSize,
                    SerializeBlockRecord(block, 0)) ||
      !kpf->Close()) {
    ShowWriteError(messages, kpfPath);
    return false;
  }
  if (!ValidChain(c)) return true;
  const std::string kp2Path = SiblingPath(idxPath, ext::kKp2);
  std::optional<RecordFile> kp2 = RecordFile::Open(kp2Path, Access::kReadWrite);
  if (!kp2 || kp2->RecordCount(kKpfRecordSize) < static_cast<std::uint64_t>(c)) return true;
  if (!kp2->WriteAt(static_cast<std::uint64_t>(c) * kKpfRecordSize,
                    SerializeBlockRecord(block, 1)) ||
      !kp2->Close()) {
    ShowWriteError(messages, kp2Path);
    return false;
  }
  return true;
}

bool SetMoveComment(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                    std::uint8_t commentFile, std::uint16_t commentNumber, UserMessages& messages) {
  return ModifyEntry(idxPath, n, c, m, handicapCode, messages, [&](PlusMoveEntry& e) {
    e.SetCommentFile(commentFile);
    e.commentNumber = commentNumber;
  });
}

bool SetMoveTime(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                 std::uint16_t seconds, UserMessages& messages) {
  return ModifyEntry(idxPath, n, c, m, handicapCode, messages,
                     [&](PlusMoveEntry& e) { e.time = seconds; });
}

}  // namespace sorvi
