/*
 * Keeps one database's per-game files open and, while batching, holds appended bytes per file in
 * memory until a flush writes them. Path and OpenFile fill their slot arrays on first use, and
 * File, Flush, Sync and Close each write what is gathered before they act. An automatic flush that
 * fails is kept in failedPath_ until Flush reports it. WritePending writes the files in SetFile
 * order, the .idx last, then the four-byte game count, and on failure cuts every file it wrote
 * back to its earlier length. MarkAppends and CutBackTo take one appended game back by trimming
 * gathered bytes and cutting files to recorded lengths.
 */
#include "database/database_session.h"

#include <utility>

#include "database/file_messages.h"
#include "database/index_record.h"

namespace sorvi {

namespace {

// Enough to make the system calls cheap per game (about 90 plus games), small enough
// to stay in the processor's caches.
constexpr std::size_t kFlushBytes = 256 * 1024;

// SetFile::kIdx falls out of the switch to the return below it, so every path of the function
// returns an extension.
std::string_view ExtensionOf(SetFile file) {
  switch (file) {
    case SetFile::kKif:
      return ext::kKif;
    case SetFile::kKf2:
      return ext::kKf2;
    case SetFile::kIpx:
      return ext::kIpx;
    case SetFile::kKpf:
      return ext::kKpf;
    case SetFile::kKp2:
      return ext::kKp2;
    case SetFile::kIdx:
      break;
  }
  return ext::kIdx;
}

}  // namespace

DatabaseSession::DatabaseSession(std::string idxPath, DatabaseKind kind, Access access)
    : idxPath_(std::move(idxPath)), kind_(kind), access_(access) {
  // The .idx slot gets the path exactly as given, so Path(kIdx) never calls SiblingPath.
  paths_[Slot(SetFile::kIdx)] = idxPath_;
}

DatabaseSession::~DatabaseSession() { Close(); }

const std::string& DatabaseSession::Path(SetFile file) {
  std::optional<std::string>& path = paths_[Slot(file)];
  if (!path) path = SiblingPath(idxPath_, ExtensionOf(file));
  return *path;
}

RecordFile* DatabaseSession::OpenFile(SetFile file) {
  std::optional<RecordFile>& open = files_[Slot(file)];
  // A failed open leaves the slot empty, so the next call tries again; this is how a .kf2 or .kp2
  // created later is picked up.
  if (!open) open = RecordFile::Open(Path(file), access_);
  return open ? &*open : nullptr;
}

RecordFile* DatabaseSession::File(SetFile file) {
  // A failure is only recorded, not retried, and the file is still handed out.
  if (HasPending() && !failedPath_) failedPath_ = WritePending();
  return OpenFile(file);
}

std::uint64_t DatabaseSession::Size(SetFile file) {
  const Pending& p = pending_[Slot(file)];
  // With gathered bytes the end costs no system call: bytes gathered from offset 4096, 512 of
  // them, give 4608.
  if (!p.bytes.empty()) return p.offset + p.bytes.size();
  RecordFile* f = OpenFile(file);
  return f ? f->Size() : 0;
}

bool DatabaseSession::Gather(SetFile file, std::uint64_t offset,
                             std::span<const std::uint8_t> bytes) {
  // A session whose automatic flush failed gathers nothing more until Flush has reported and
  // cleared the failure.
  if (!batching_ || failedPath_ || access_ == Access::kRead) return false;
  // A game starts with its .kif record, so flushing here writes whole games.
  if (file == SetFile::kKif && pendingBytes_ >= kFlushBytes) {
    failedPath_ = WritePending();
    if (failedPath_) return false;
  }
  // Only an append at the exact end is accepted, so each file's gathered bytes form one run
  // starting at p.offset.
  if (offset != Size(file)) return false;
  Pending& p = pending_[Slot(file)];
  if (p.bytes.empty()) p.offset = offset;
  p.bytes.insert(p.bytes.end(), bytes.begin(), bytes.end());
  pendingBytes_ += bytes.size();
  return true;
}

std::optional<std::string> DatabaseSession::WritePending() {
  // A length is recorded only for a file about to be written, and before the write, so the
  // rollback below touches nothing else.
  std::array<std::optional<std::uint64_t>, kFiles> sizeBefore{};
  std::optional<std::string> failed;
  // The records of every file, the .idx last (SetFile order), then the count.
  for (std::size_t i = 0; i < kFiles && !failed; ++i) {
    Pending& p = pending_[i];
    if (p.bytes.empty()) continue;
    RecordFile* f = OpenFile(static_cast<SetFile>(i));
    if (f != nullptr) sizeBefore[i] = f->Size();
    if (f == nullptr || !f->WriteAt(p.offset, p.bytes)) failed = Path(static_cast<SetFile>(i));
  }
  if (!failed && pendingCount_) {
    IndexHeader header;
    SetHeaderGameCount(header, *pendingCount_);
    const IndexBytes bytes = SerializeIndexHeader(header);
    RecordFile* idx = OpenFile(SetFile::kIdx);
    // Only the first four bytes of the serialized header are written; the rest of the header on
    // disk is left as it is.
    if (idx == nullptr || !idx->WriteAt(0, std::span(bytes).first(4))) failed = idxPath_;
  }
  if (failed) {
    for (std::size_t i = 0; i < kFiles; ++i) {
      if (sizeBefore[i] && files_[i]) files_[i]->Resize(*sizeBefore[i]);
    }
  }
  // Gathered bytes are dropped even after a failure, so the games gathered since the last flush
  // are lost, as Flush promises.
  for (Pending& p : pending_) p.bytes.clear();
  pendingBytes_ = 0;
  pendingCount_.reset();
  return failed;
}

DatabaseSession::AppendMark DatabaseSession::MarkAppends() {
  AppendMark mark;
  for (std::size_t i = 0; i < kFiles; ++i) {
    const auto file = static_cast<SetFile>(i);
    const bool overflow = file == SetFile::kKf2 || file == SetFile::kKp2;
    if (!pending_[i].bytes.empty() || files_[i] || (!overflow && OpenFile(file) != nullptr)) {
      mark.sizes[i] = Size(file);
    }
  }
  mark.gatheredCount = pendingCount_;
  // A gathered count is carried in gatheredCount instead, so the disk count is read only when none
  // is gathered.
  RecordFile* idx = pendingCount_ ? nullptr : OpenFile(SetFile::kIdx);
  std::array<std::uint8_t, 4> count{};
  if (idx != nullptr && idx->ReadAt(0, count) == count.size()) mark.headerCount = count;
  return mark;
}

bool DatabaseSession::CutBackTo(const AppendMark& mark, UserMessages& messages) {
  // What was gathered before the mark stays and is written now, so that the files can
  // then simply be cut to the marked lengths.
  for (std::size_t i = 0; i < kFiles; ++i) {
    Pending& p = pending_[i];
    if (p.bytes.empty()) continue;
    // For example, a mark of 5000 with bytes gathered from 4096, 1500 of them, keeps 904 and drops
    // 596. A file with no marked size, or a mark at or before the offset, keeps nothing.
    const std::uint64_t keep =
        mark.sizes[i] && *mark.sizes[i] > p.offset ? *mark.sizes[i] - p.offset : 0;
    if (keep < p.bytes.size()) {
      pendingBytes_ -= p.bytes.size() - keep;
      p.bytes.resize(keep);
    }
  }
  pendingCount_ = mark.gatheredCount;
  // The kept part reaches the files here, so the loop below only has to shorten files.
  if (!Flush(messages)) return false;
  for (std::size_t i = 0; i < kFiles; ++i) {
    RecordFile* f = mark.sizes[i] ? OpenFile(static_cast<SetFile>(i)) : nullptr;
    // Only marked files longer than their mark are cut; an overflow file that was not open at the
    // mark is never cut.
    if (f != nullptr && f->Size() > *mark.sizes[i] && !f->Resize(*mark.sizes[i])) {
      ShowWriteError(messages, f->Path());
      return false;
    }
  }
  if (mark.gatheredCount || !mark.headerCount) return true;  // the flush wrote it
  RecordFile* idx = OpenFile(SetFile::kIdx);
  if (idx == nullptr || !idx->WriteAt(0, *mark.headerCount)) {
    ShowWriteError(messages, idxPath_);
    return false;
  }
  return true;
}

bool DatabaseSession::Flush(UserMessages& messages) {
  if (HasPending() && !failedPath_) failedPath_ = WritePending();
  if (!failedPath_) return true;
  ShowWriteError(messages, *failedPath_);
  // Clearing the failure after reporting it lets gathering and flushing start again.
  failedPath_.reset();
  return false;
}

bool DatabaseSession::Sync(UserMessages& messages) {
  bool ok = Flush(messages);
  // A read-only session has written nothing, so no file is synced.
  if (access_ == Access::kRead) return ok;
  for (std::optional<RecordFile>& file : files_) {
    // A file that fails to sync is reported and the loop goes on, so every open file is still
    // tried.
    if (file && !file->Sync()) {
      ShowWriteError(messages, file->Path());
      ok = false;
    }
  }
  return ok;
}

void DatabaseSession::Close() {
  // A failure here is not reported.
  if (HasPending() && !failedPath_) WritePending();
  for (std::optional<RecordFile>& file : files_) file.reset();
}

std::optional<IndexRecord> ReadIndexRecord(DatabaseSession& db, std::int32_t n) {
  RecordFile* idx = db.File(SetFile::kIdx);
  IndexBytes bytes{};
  // Going through File() writes gathered appends first, so a record gathered in this session is
  // found. Record n starts at n × kIdxRecordSize.
  if (idx == nullptr ||
      idx->ReadAt(static_cast<std::uint64_t>(n) * kIdxRecordSize, bytes) != bytes.size()) {
    return std::nullopt;
  }
  return ParseIndexRecord(bytes);
}

}  // namespace sorvi
