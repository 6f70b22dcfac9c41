#include "database/undo_journal.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "model/path_case.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// The files a journal may name: the per-game, overflow and comment files of the set.
// Anything else marks the journal as damaged, so a planted one can touch nothing else.
bool IsSetExtension(std::string_view fileExtension) {
  const std::string extension = LowerPathCase(fileExtension);
  for (std::string_view e : {ext::kIdx, ext::kKif, ext::kKf2, ext::kIpx, ext::kKpf, ext::kKp2}) {
    if (extension == e) return true;
  }
  return extension.size() == 4 && extension.compare(0, 3, ".cp") == 0 &&
         std::isxdigit(static_cast<unsigned char>(extension[3]));
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Serialize(const std::vector<KeptRange>& ranges) {
  std::vector<std::uint8_t> out;
  for (const KeptRange& r : ranges) {
    const std::string name = fs::path(r.path).filename().string();
    PutLittle(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    PutLittle(out, r.existed ? 1 : 0, 1);
    PutLittle(out, r.sizeBefore, 8);
    PutLittle(out, r.offset, 8);
    PutLittle(out, r.bytes.size(), 4);
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  }
  return out;
}

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::optional<std::uint64_t> Little(int count) {
    if (bytes_.size() - at_ < static_cast<std::size_t>(count)) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes_[at_++]} << (8 * i);
    return value;
  }
  std::optional<std::vector<std::uint8_t>> Take(std::uint64_t count) {
    if (bytes_.size() - at_ < count) return std::nullopt;
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
    at_ += count;
    return out;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

std::optional<KeptRange> ParseRange(Reader& in, const std::string& idxPath) {
  const auto nameLength = in.Little(2);
  const auto name = nameLength ? in.Take(*nameLength) : std::nullopt;
  const auto existed = in.Little(1);
  const auto sizeBefore = in.Little(8);
  const auto offset = in.Little(8);
  const auto length = in.Little(4);
  const auto bytes = length ? in.Take(*length) : std::nullopt;
  if (!bytes || !existed || !sizeBefore || !offset || *existed > 1) return std::nullopt;
  const fs::path file(std::string(name->begin(), name->end()));
  if (file.has_parent_path() || file.stem() != fs::path(idxPath).stem() ||
      !IsSetExtension(file.extension().string()) || *offset > *sizeBefore ||
      *length > *sizeBefore - *offset) {
    return std::nullopt;
  }
  return KeptRange{(fs::path(idxPath).parent_path() / file).string(), *existed == 1, *sizeBefore,
                   *offset, *bytes};
}

std::optional<std::vector<KeptRange>> ReadRanges(const std::string& journalPath,
                                                 const std::string& idxPath) {
  std::optional<RecordFile> file = RecordFile::Open(journalPath, RecordFile::Access::kRead);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(file->Size());
  if (file->ReadAt(0, bytes) != bytes.size()) return std::nullopt;
  Reader in(bytes);
  std::vector<KeptRange> ranges;
  while (!in.AtEnd()) {
    std::optional<KeptRange> range = ParseRange(in, idxPath);
    if (!range) return std::nullopt;
    ranges.push_back(std::move(*range));
  }
  return ranges;
}

bool PutBack(const std::vector<KeptRange>& ranges) {
  bool ok = true;
  for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
    if (!r->existed) {
      ok = RemoveFile(r->path) && ok;
      continue;
    }
    // A file that existed and has gone can't be put back from the kept bytes alone:
    // the journal stays, rather than a file of zeros being reported as restored.
    std::optional<RecordFile> file = RecordFile::Open(r->path, RecordFile::Access::kReadWrite);
    ok = file && (r->bytes.empty() || file->WriteAt(r->offset, r->bytes)) &&
         file->Resize(r->sizeBefore) && file->Sync() && ok;
  }
  return ok;
}

// Puts back the kept ranges, then drops the journal: a failure part-way leaves the
// journal, so the next open tries again.
bool RollBackAndRemove(const std::vector<KeptRange>& ranges, const std::string& journalPath) {
  if (!PutBack(ranges)) return false;
  SyncFolderOf(journalPath);
  const bool removed = RemoveFile(journalPath);
  SyncFolderOf(journalPath);
  return removed;
}

}  // namespace

void UndoJournal::Keep(const std::string& path, std::uint64_t offset, std::uint64_t length) {
  KeptRange range{path, false, 0, offset, {}};
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kRead);
  if (file) {
    range.existed = true;
    range.sizeBefore = file->Size();
    range.offset = std::min(offset, range.sizeBefore);
    range.bytes.resize(std::min(length, range.sizeBefore - range.offset));
    if (file->ReadAt(range.offset, range.bytes) != range.bytes.size() && unreadable_.empty()) {
      unreadable_ = path;
    }
  } else {
    range.offset = 0;
    // Recorded as absent, whatever is there would be removed by a rollback.
    std::error_code ec;
    if (fs::exists(path, ec) && unreadable_.empty()) unreadable_ = path;
  }
  ranges_.push_back(std::move(range));
}

bool UndoJournal::Begin(UserMessages& messages) {
  if (!unreadable_.empty()) {
    ShowReadError(messages, unreadable_);
    return false;
  }
  const std::string journalPath = SiblingPath(idxPath_, ext::kUndoJournal);
  if (!ReplaceFileContents(journalPath, Serialize(ranges_))) {
    ShowWriteError(messages, journalPath);
    return false;
  }
  SyncFolderOf(journalPath);
  return true;
}

bool UndoJournal::Finish() {
  bool ok = true;
  for (const KeptRange& r : ranges_) {
    std::optional<RecordFile> file = RecordFile::Open(r.path, RecordFile::Access::kReadWrite);
    if (file) ok = file->Sync() && ok;
  }
  const std::string journalPath = SiblingPath(idxPath_, ext::kUndoJournal);
  SyncFolderOf(journalPath);
  if (!ok || !RemoveFile(journalPath)) return false;
  // Once reported done, a change must not be taken back by a journal the crash revived.
  SyncFolderOf(journalPath);
  return true;
}

bool UndoJournal::RollBack() {
  return RollBackAndRemove(ranges_, SiblingPath(idxPath_, ext::kUndoJournal));
}

PendingUndo RollBackPendingChange(const std::string& idxPath) {
  const std::string journalPath = SiblingPath(idxPath, ext::kUndoJournal);
  if (!FileExists(journalPath)) return PendingUndo::kNone;
  const std::optional<std::vector<KeptRange>> ranges = ReadRanges(journalPath, idxPath);
  if (!ranges || !RollBackAndRemove(*ranges, journalPath)) return PendingUndo::kFailed;
  return PendingUndo::kRolledBack;
}

}  // namespace sorvi
