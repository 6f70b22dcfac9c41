// Reading a game's slots and block, and changing single block entries.
#include <functional>

#include "database/file_messages.h"
#include "database/move_storage.h"

namespace sorvi {

namespace {

using Access = RecordFile::Access;

// A chain number outside 1..kMaxChainNumber means the game has no second half of slots or entries.
bool ValidChain(int c) { return c >= 1 && c <= kMaxChainNumber; }

std::uint64_t Offset(std::int64_t record, std::size_t recordSize) {
  return static_cast<std::uint64_t>(record) * recordSize;
}

// Reads one record into `bytes`; a missing file or record leaves them as they are.
template <std::size_t N>
void ReadOptionalRecord(RecordFile* file, std::uint64_t record,
                        std::array<std::uint8_t, N>& bytes) {
  // Reading into a temporary keeps a short read from half-overwriting `bytes`. The offset is
  // record * N, so N must equal the file's record size.
  std::array<std::uint8_t, N> read{};
  if (file != nullptr && file->ReadAt(record * N, read) == N) bytes = read;
}

// The entry of move m, or -1 when there is none.
int EntryOfMove(int m, char handicapCode) {
  // For example, move 1 of a handicap game is entry 1, just behind the placeholder. Move 512 of a
  // handicap game would be entry 512, so the result is -1.
  const int e = m - 1 + (handicapCode != '0' ? 1 : 0);
  return m >= 1 && e < kSlotCount ? e : -1;
}

// Read-modify-write of one block entry. It returns false when move m has no entry, or when reading
// or writing the block fails. The other 511 entries are written back exactly as they were read.
bool ModifyEntry(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                 UserMessages& messages, const std::function<void(PlusMoveEntry&)>& change) {
  const int e = EntryOfMove(m, handicapCode);
  if (e < 0) return false;
  DatabaseSession db(idxPath, DatabaseKind::kPlus);
  std::optional<PlusMoveBlock> block = ReadPlusMoveBlock(db, n, c, messages);
  // Writing back a block that was not read would wipe the game's times and comments.
  if (!block) return false;
  change((*block)[e]);
  return WritePlusMoveBlock(db, n, c, *block, messages);
}

}  // namespace

// n is 1-based and picks .kif record n - 1, which must be read in full. The second half comes from
// .kf2 record c - 1, but only when the chain number is valid.
std::optional<MoveSlots> ReadMoveSlots(DatabaseSession& db, std::int32_t n, int c) {
  if (n <= 0) return std::nullopt;
  RecordFile* kif = db.File(SetFile::kKif);
  SlotRecordBytes first{};
  if (!kif || kif->ReadAt(Offset(n - 1, kKifRecordSize), first) != first.size()) {
    return std::nullopt;
  }
  MoveSlots slots{};
  ParseSlotRecord(first, 0, slots);
  // Without a valid chain the second half stays zero, so CountMoves stops by slot 256.
  if (ValidChain(c)) {
    SlotRecordBytes second{};
    // A missing .kf2 or record leaves these bytes zero, which gives an empty second half rather
    // than a failure.
    ReadOptionalRecord(db.File(SetFile::kKf2), static_cast<std::uint64_t>(c - 1), second);
    ParseSlotRecord(second, 1, slots);
  }
  return slots;
}

std::optional<MoveSlots> ReadMoveSlots(const std::string& idxPath, std::int32_t n, int c) {
  DatabaseSession db(idxPath, DatabaseKind::kPlain, Access::kRead);
  return ReadMoveSlots(db, n, c);
}

std::optional<PlusMoveBlock> ReadPlusMoveBlock(DatabaseSession& db, std::int32_t n, int c,
                                               UserMessages& messages) {
  // n <= 0 follows the same reported-error path as an unreadable .kpf.
  RecordFile* kpf = n > 0 ? db.File(SetFile::kKpf) : nullptr;
  BlockRecordBytes first{};
  if (!kpf || kpf->ReadAt(Offset(n - 1, kKpfRecordSize), first) != first.size()) {
    ShowReadError(messages, db.Path(SetFile::kKpf));
    return std::nullopt;
  }
  PlusMoveBlock block{};
  ParseBlockRecord(first, 0, block);
  if (ValidChain(c)) {
    BlockRecordBytes second{};
    // The .kp2 record is c itself, whereas .kf2 uses c - 1.
    ReadOptionalRecord(db.File(SetFile::kKp2), static_cast<std::uint64_t>(c), second);
    ParseBlockRecord(second, 1, block);
  }
  return block;
}

std::optional<PlusMoveBlock> ReadPlusMoveBlock(const std::string& idxPath, std::int32_t n, int c,
                                               UserMessages& messages) {
  DatabaseSession db(idxPath, DatabaseKind::kPlus, Access::kRead);
  return ReadPlusMoveBlock(db, n, c, messages);
}

bool WritePlusMoveBlock(DatabaseSession& db, std::int32_t n, int c, const PlusMoveBlock& block,
                        UserMessages& messages) {
  RecordFile* kpf = db.File(SetFile::kKpf);
  // n may name an existing record or the one just past the end. For example, with 10 records n may
  // be 1..11.
  const bool placeable =
      kpf && n > 0 && static_cast<std::uint64_t>(n) <= kpf->RecordCount(kKpfRecordSize) + 1;
  if (!placeable || !kpf->WriteAt(Offset(n - 1, kKpfRecordSize), SerializeBlockRecord(block, 0))) {
    ShowWriteError(messages, db.Path(SetFile::kKpf));
    return false;
  }
  if (!ValidChain(c)) return true;
  RecordFile* kp2 = db.File(SetFile::kKp2);
  // Without a .kp2, or with fewer than c records in it, the second half is skipped and the write
  // still reports success.
  if (!kp2 || kp2->RecordCount(kKpfRecordSize) < static_cast<std::uint64_t>(c)) return true;
  if (!kp2->WriteAt(Offset(c, kKpfRecordSize), SerializeBlockRecord(block, 1))) {
    ShowWriteError(messages, kp2->Path());
    return false;
  }
  return true;
}

bool WritePlusMoveBlock(const std::string& idxPath, std::int32_t n, int c,
                        const PlusMoveBlock& block, UserMessages& messages) {
  DatabaseSession db(idxPath, DatabaseKind::kPlus);
  return WritePlusMoveBlock(db, n, c, block, messages);
}

bool SetMoveComment(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                    std::uint8_t commentFile, std::uint16_t commentNumber, UserMessages& messages) {
  // Only the low four bits of the comment-file byte change; its high four bits are kept.
  return ModifyEntry(idxPath, n, c, m, handicapCode, messages, [&](PlusMoveEntry& e) {
    e.SetCommentFile(commentFile);
    e.commentNumber = commentNumber;
  });
}

bool SetMoveTime(const std::string& idxPath, std::int32_t n, int c, int m, char handicapCode,
                 std::uint16_t seconds, UserMessages& messages) {
  // Sets the seconds spent on move m, a 16-bit value.
  return ModifyEntry(idxPath, n, c, m, handicapCode, messages,
                     [&](PlusMoveEntry& e) { e.time = seconds; });
}

}  // namespace sorvi
