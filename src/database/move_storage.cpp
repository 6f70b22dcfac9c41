#include "database/move_storage.h"

#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/record_writes.h"

namespace sorvi {

namespace {

using Access = RecordFile::Access;

std::uint64_t Offset(std::int64_t record, std::size_t recordSize) {
  return static_cast<std::uint64_t>(record) * recordSize;
}

bool ValidChain(int c) { return c >= 1 && c <= kMaxChainNumber; }

// Game n as stored: a new game goes right after the last one, gaps are refused.
struct Placement {
  std::int32_t n;
  bool append;
};
std::optional<Placement> Place(std::int32_t n, std::uint64_t existing) {
  if (n <= 0 || static_cast<std::uint64_t>(n) == existing + 1) {
    return Placement{static_cast<std::int32_t>(existing + 1), true};
  }
  if (static_cast<std::uint64_t>(n) > existing) return std::nullopt;
  return Placement{n, false};
}

std::optional<RecordFile> OpenOrCreate(const std::string& path) {
  return FileExists(path) ? RecordFile::Open(path, Access::kReadWrite) : RecordFile::Create(path);
}

// What the overflow step did to the game's chain number.
struct ChainOutcome {
  bool ok = true;
  int number = 0;     // the record's new chain number
  int allocated = 0;  // newly taken; given back if the store fails
  int toFree = 0;     // released once the store has succeeded
};

ChainOutcome WriteOverflow(const std::string& idxPath, const MoveSlots& slots, int c,
                           RecordWrites& writes, std::optional<RecordFile>& kf2,
                           UserMessages& messages) {
  ChainOutcome out;
  if (!ValidChain(c)) c = 0;
  const bool used = slots[kSlotsPerRecord].destination != 0;
  if (c == 0 && !used) return out;
  const std::string kf2Path = SiblingPath(idxPath, ext::kKf2);
  if (c == 0) {
    c = AllocateChainNumber(SiblingPath(idxPath, ext::kKp2), messages);
    if (c == 0) return out;  // no number: the game keeps its first 256 slots
    out.allocated = c;
  }
  if (!used) {
    out.toFree = c;
    if (!FileExists(kf2Path)) return out;
  }
  kf2 = OpenOrCreate(kf2Path);
  const SlotRecordBytes bytes = used ? SerializeSlotRecord(slots, 1) : SlotRecordBytes{};
  out.ok = kf2 && writes.Write(*kf2, Offset(c - 1, kKifRecordSize), bytes);
  if (!out.ok) ShowWriteError(messages, kf2Path);
  out.number = used ? c : 0;
  return out;
}

// A plain database keeps no overflow; a number the game held is released.
ChainOutcome DropOverflow(const std::string& idxPath, int c) {
  ChainOutcome out;
  if (ValidChain(c) && FileExists(SiblingPath(idxPath, ext::kKp2))) out.toFree = c;
  return out;
}

// Entries 256-511 (zeros when the game no longer reaches them) as .kp2 record c.
bool WritePlusOverflow(const std::string& idxPath, int c, const PlusMoveBlock& block,
                       RecordWrites& writes, std::optional<RecordFile>& kp2) {
  kp2 = RecordFile::Open(SiblingPath(idxPath, ext::kKp2), Access::kReadWrite);
  // Without a .kp2 the number was never allocated here; there is nothing to write.
  if (!kp2) return true;
  const bool used = block[kSlotsPerRecord].destination != 0;
  const BlockRecordBytes bytes = used ? SerializeBlockRecord(block, 1) : BlockRecordBytes{};
  return writes.Write(*kp2, Offset(c, kKpfRecordSize), bytes);
}

bool WriteHeaderCount(RecordFile& idx, std::int32_t count, RecordWrites& writes) {
  IndexBytes bytes{};
  if (idx.ReadAt(0, bytes) != bytes.size()) return false;
  IndexHeader header = ParseIndexHeader(bytes);
  SetHeaderGameCount(header, static_cast<std::uint32_t>(count));
  return writes.Write(idx, 0, SerializeIndexHeader(header));
}

}  // namespace

std::optional<std::int32_t> StoreGame(const std::string& idxPath, DatabaseKind kind,
                                      IndexRecord& record, const MoveSlots& slots, std::int32_t n,
                                      bool infoOnly, UserMessages& messages) {
  const std::string kifPath = SiblingPath(idxPath, ext::kKif);
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, Access::kReadWrite);
  std::optional<RecordFile> kif = RecordFile::Open(kifPath, Access::kReadWrite);
  const std::optional<Placement> place =
      kif ? Place(n, kif->RecordCount(kKifRecordSize)) : std::nullopt;
  if (!idx || !place) {
    ShowWriteError(messages, idx ? kifPath : idxPath);
    return std::nullopt;
  }
  RecordWrites writes;
  std::optional<RecordFile> kf2;
  ChainOutcome chain{true, record.chainNumber, 0, 0};
  bool ok = true;
  if (place->append || !infoOnly) {
    ok = writes.Write(*kif, Offset(place->n - 1, kKifRecordSize), SerializeSlotRecord(slots, 0));
    if (ok) {
      chain = kind == DatabaseKind::kPlus
                  ? WriteOverflow(idxPath, slots, record.chainNumber, writes, kf2, messages)
                  : DropOverflow(idxPath, record.chainNumber);
    }
  }
  IndexRecord stored = record;
  stored.chainNumber = static_cast<std::uint16_t>(chain.number);
  ok = ok && chain.ok &&
       writes.Write(*idx, Offset(place->n, kIdxRecordSize), SerializeIndexRecord(stored));
  // The count goes last, so a failure never leaves it counting records not written.
  ok = ok && (!place->append || WriteHeaderCount(*idx, place->n, writes));
  ok = ok && kif->Flush() && (!kf2 || kf2->Flush()) && idx->Flush();
  const std::string kp2Path = SiblingPath(idxPath, ext::kKp2);
  if (!ok) {
    writes.RollBack();
    if (chain.allocated != 0) FreeChainNumber(chain.allocated, kp2Path);
    ShowWriteError(messages, idxPath);
    return std::nullopt;
  }
  if (chain.toFree != 0) FreeChainNumber(chain.toFree, kp2Path);
  record.chainNumber = stored.chainNumber;
  return place->n;
}

std::optional<std::int32_t> StorePlusGame(const std::string& idxPath, const PlusIndexRecord& record,
                                          const PlusMoveBlock& block, bool infoOnly, std::int32_t n,
                                          UserMessages& messages) {
  const std::string ipxPath = SiblingPath(idxPath, ext::kIpx);
  const std::string kpfPath = SiblingPath(idxPath, ext::kKpf);
  std::optional<RecordFile> ipx = RecordFile::Open(ipxPath, Access::kReadWrite);
  std::optional<RecordFile> kpf = RecordFile::Open(kpfPath, Access::kReadWrite);
  const std::optional<Placement> place =
      kpf ? Place(n, kpf->RecordCount(kKpfRecordSize)) : std::nullopt;
  if (!ipx || !place) {
    ShowWriteError(messages, ipx ? kpfPath : ipxPath);
    return std::nullopt;
  }
  RecordWrites writes;
  std::optional<RecordFile> kp2;
  bool ok = true;
  if (place->append || !infoOnly) {
    ok = writes.Write(*kpf, Offset(place->n - 1, kKpfRecordSize), SerializeBlockRecord(block, 0));
    if (ok && ValidChain(record.chainNumber)) {
      ok = WritePlusOverflow(idxPath, record.chainNumber, block, writes, kp2);
    }
  }
  ok = ok &&
       writes.Write(*ipx, Offset(place->n - 1, kIpxRecordSize), SerializePlusIndexRecord(record));
  ok = ok && kpf->Flush() && (!kp2 || kp2->Flush()) && ipx->Flush();
  if (!ok) {
    writes.RollBack();
    ShowWriteError(messages, ipxPath);
    return std::nullopt;
  }
  return place->n;
}

}  // namespace sorvi
