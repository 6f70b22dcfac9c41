#include "database/move_storage.h"

#include "database/file_messages.h"
#include "database/record_writes.h"

namespace sorvi {

namespace {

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

// What the overflow step did to the game's chain number.
struct ChainOutcome {
  bool ok = true;
  int number = 0;     // the record's new chain number
  int allocated = 0;  // newly taken; given back if the store fails
  int toFree = 0;     // released once the store has succeeded
};

ChainOutcome WriteOverflow(DatabaseSession& db, const MoveSlots& slots, int c, RecordWrites& writes,
                           UserMessages& messages) {
  ChainOutcome out;
  if (!ValidChain(c)) c = 0;
  const bool used = slots[kSlotsPerRecord].destination != 0;
  if (c == 0 && !used) return out;
  if (c == 0) {
    const ChainAllocation taken = AllocateChainNumber(db.Path(SetFile::kKp2), messages);
    // With every number taken the game keeps its first 256 slots; a file that could not
    // be read or written fails the store instead of cutting the game short.
    if (taken.number == 0) {
      out.ok = taken.tableFull;
      return out;
    }
    c = taken.number;
    out.allocated = c;
  }
  const std::string& kf2Path = db.Path(SetFile::kKf2);
  if (!used) {
    out.toFree = c;
    if (!FileExists(kf2Path)) return out;
  }
  // AllocateChainNumber made the .kf2 if it was missing; a .kf2 lost since gets a new one.
  if (!FileExists(kf2Path)) RecordFile::Create(kf2Path);
  RecordFile* kf2 = db.File(SetFile::kKf2);
  const SlotRecordBytes bytes = used ? SerializeSlotRecord(slots, 1) : SlotRecordBytes{};
  out.ok = kf2 != nullptr && writes.Write(*kf2, Offset(c - 1, kKifRecordSize), bytes);
  if (!out.ok) ShowWriteError(messages, kf2Path);
  out.number = used ? c : 0;
  return out;
}

// A plain database keeps no overflow; a number the game held is released.
ChainOutcome DropOverflow(DatabaseSession& db, int c) {
  ChainOutcome out;
  if (ValidChain(c) && FileExists(db.Path(SetFile::kKp2))) out.toFree = c;
  return out;
}

// Entries 256-511 (zeros when the game no longer reaches them) as .kp2 record c.
bool WritePlusOverflow(DatabaseSession& db, int c, const PlusMoveBlock& block,
                       RecordWrites& writes) {
  RecordFile* kp2 = db.File(SetFile::kKp2);
  // Without a .kp2 the number was never allocated here; there is nothing to write.
  if (kp2 == nullptr) return true;
  const bool used = block[kSlotsPerRecord].destination != 0;
  const BlockRecordBytes bytes = used ? SerializeBlockRecord(block, 1) : BlockRecordBytes{};
  return writes.Write(*kp2, Offset(c, kKpfRecordSize), bytes);
}

// Only the two count words change; the rest of the header is kept as it is.
bool WriteHeaderCount(RecordFile& idx, std::int32_t count, RecordWrites& writes) {
  IndexHeader header;
  SetHeaderGameCount(header, static_cast<std::uint32_t>(count));
  const IndexBytes bytes = SerializeIndexHeader(header);
  return writes.Write(idx, 0, std::span(bytes).first(4));
}

// A batch gathers a new game that needs no chain number; anything else goes straight
// to the files (which writes what was gathered first).
bool GatherGame(DatabaseSession& db, const IndexRecord& record, const MoveSlots& slots,
                std::int32_t n) {
  if (!db.Batching() || ValidChain(record.chainNumber) || slots[kSlotsPerRecord].destination != 0 ||
      db.Size(SetFile::kIdx) != Offset(n, kIdxRecordSize)) {
    return false;
  }
  IndexRecord stored = record;
  stored.chainNumber = 0;
  return db.Gather(SetFile::kKif, Offset(n - 1, kKifRecordSize), SerializeSlotRecord(slots, 0)) &&
         db.Gather(SetFile::kIdx, Offset(n, kIdxRecordSize), SerializeIndexRecord(stored));
}

bool GatherPlusGame(DatabaseSession& db, const PlusIndexRecord& record, const PlusMoveBlock& block,
                    std::int32_t n) {
  if (!db.Batching() || ValidChain(record.chainNumber) ||
      db.Size(SetFile::kIpx) != Offset(n - 1, kIpxRecordSize)) {
    return false;
  }
  return db.Gather(SetFile::kKpf, Offset(n - 1, kKpfRecordSize), SerializeBlockRecord(block, 0)) &&
         db.Gather(SetFile::kIpx, Offset(n - 1, kIpxRecordSize), SerializePlusIndexRecord(record));
}

}  // namespace

std::optional<std::int32_t> StoreGame(DatabaseSession& db, IndexRecord& record,
                                      const MoveSlots& slots, std::int32_t n, bool infoOnly,
                                      UserMessages& messages) {
  // Games gathered before were lost by a failed flush; Flush() says so.
  if (db.Failed() && !db.Flush(messages)) return std::nullopt;
  const std::optional<Placement> gathered = Place(n, db.Size(SetFile::kKif) / kKifRecordSize);
  if (gathered && gathered->append && GatherGame(db, record, slots, gathered->n)) {
    db.GatherCount(static_cast<std::uint32_t>(gathered->n));
    record.chainNumber = 0;
    return gathered->n;
  }
  if (db.Failed() && !db.Flush(messages)) return std::nullopt;
  RecordFile* idx = db.File(SetFile::kIdx);
  RecordFile* kif = db.File(SetFile::kKif);
  const std::optional<Placement> place =
      kif ? Place(n, kif->RecordCount(kKifRecordSize)) : std::nullopt;
  if (!idx || !place) {
    ShowWriteError(messages, idx ? db.Path(SetFile::kKif) : db.IdxPath());
    return std::nullopt;
  }
  RecordWrites writes;
  ChainOutcome chain{true, record.chainNumber, 0, 0};
  bool ok = true;
  if (place->append || !infoOnly) {
    ok = writes.Write(*kif, Offset(place->n - 1, kKifRecordSize), SerializeSlotRecord(slots, 0));
    if (ok) {
      chain = db.Kind() == DatabaseKind::kPlus
                  ? WriteOverflow(db, slots, record.chainNumber, writes, messages)
                  : DropOverflow(db, record.chainNumber);
    }
  }
  IndexRecord stored = record;
  stored.chainNumber = static_cast<std::uint16_t>(chain.number);
  ok = ok && chain.ok &&
       writes.Write(*idx, Offset(place->n, kIdxRecordSize), SerializeIndexRecord(stored));
  // The count goes last, so a failure never leaves it counting records not written.
  ok = ok && (!place->append || WriteHeaderCount(*idx, place->n, writes));
  if (!ok) {
    writes.RollBack();
    if (chain.allocated != 0) FreeChainNumber(chain.allocated, db.Path(SetFile::kKp2));
    ShowWriteError(messages, db.IdxPath());
    return std::nullopt;
  }
  if (chain.toFree != 0) FreeChainNumber(chain.toFree, db.Path(SetFile::kKp2));
  record.chainNumber = stored.chainNumber;
  return place->n;
}

std::optional<std::int32_t> StoreGame(const std::string& idxPath, DatabaseKind kind,
                                      IndexRecord& record, const MoveSlots& slots, std::int32_t n,
                                      bool infoOnly, UserMessages& messages) {
  DatabaseSession db(idxPath, kind);
  return StoreGame(db, record, slots, n, infoOnly, messages);
}

std::optional<std::int32_t> StorePlusGame(DatabaseSession& db, const PlusIndexRecord& record,
                                          const PlusMoveBlock& block, bool infoOnly, std::int32_t n,
                                          UserMessages& messages) {
  if (db.Failed() && !db.Flush(messages)) return std::nullopt;
  const std::optional<Placement> gathered = Place(n, db.Size(SetFile::kKpf) / kKpfRecordSize);
  if (gathered && gathered->append && GatherPlusGame(db, record, block, gathered->n)) {
    return gathered->n;
  }
  if (db.Failed() && !db.Flush(messages)) return std::nullopt;
  RecordFile* ipx = db.File(SetFile::kIpx);
  RecordFile* kpf = db.File(SetFile::kKpf);
  const std::optional<Placement> place =
      kpf ? Place(n, kpf->RecordCount(kKpfRecordSize)) : std::nullopt;
  if (!ipx || !place) {
    ShowWriteError(messages, ipx ? db.Path(SetFile::kKpf) : db.Path(SetFile::kIpx));
    return std::nullopt;
  }
  RecordWrites writes;
  bool ok = true;
  if (place->append || !infoOnly) {
    ok = writes.Write(*kpf, Offset(place->n - 1, kKpfRecordSize), SerializeBlockRecord(block, 0));
    if (ok && ValidChain(record.chainNumber)) {
      ok = WritePlusOverflow(db, record.chainNumber, block, writes);
    }
  }
  ok = ok &&
       writes.Write(*ipx, Offset(place->n - 1, kIpxRecordSize), SerializePlusIndexRecord(record));
  if (!ok) {
    writes.RollBack();
    ShowWriteError(messages, db.Path(SetFile::kIpx));
    return std::nullopt;
  }
  return place->n;
}

std::optional<std::int32_t> StorePlusGame(const std::string& idxPath, const PlusIndexRecord& record,
                                          const PlusMoveBlock& block, bool infoOnly, std::int32_t n,
                                          UserMessages& messages) {
  DatabaseSession db(idxPath, DatabaseKind::kPlus);
  return StorePlusGame(db, record, block, infoOnly, n, messages);
}

}  // namespace sorvi
