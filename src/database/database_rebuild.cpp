/*
 * Rebuilds a set by copying the raw records of chosen games from a GameRecordSource into fresh
 * temporaries. RewriteGames opens the source, starts a SetRebuild, adds each game number in the
 * given order and commits. Any failure returns early, and the SetRebuild destructor then removes
 * the temporaries. Each Output buffers its bytes and writes them in blocks at increasing offsets.
 * The index output starts after one reserved header record, which Commit fills in once the count
 * is known and before it hands the temporaries to ReplaceThroughJournal.
 */
#include "database/database_rebuild.h"

#include <array>

#include "database/file_messages.h"

namespace sorvi {

namespace {

using Access = RecordFile::Access;

// Temporaries are written sequentially; records are gathered into blocks this large.
constexpr std::size_t kOutputBlock = 1 << 20;
// Progress is reported once every 1000 games.
constexpr std::int64_t kProgressStep = 1000;

// Used by position, as AddGame uses outputs_: 0 for index records, 1 for the .kif, 2 for the .ipx,
// 3 for the .kpf.
constexpr std::size_t kRecordSizes[] = {kIdxRecordSize, kKifRecordSize, kIpxRecordSize,
                                        kKpfRecordSize};

}  // namespace

std::optional<GameRecordSource> GameRecordSource::Open(const std::string& idxPath,
                                                       DatabaseKind kind, UserMessages& messages) {
  GameRecordSource source(idxPath, kind);
  // A failed mapping is no error: Copy then reads through the file.
  const auto open = [&](Input& input, std::string_view extension) {
    const std::string path = SiblingPath(idxPath, extension);
    input.file = RecordFile::Open(path, Access::kRead);
    if (!input.file) {
      ShowReadError(messages, path);
      return false;
    }
    input.mapping = FileMapping::Map(*input.file);
    return true;
  };
  if (!open(source.kif_, ext::kKif)) return std::nullopt;
  // A plain source opens only the .kif; its ipx_ and kpf_ stay empty.
  if (kind == DatabaseKind::kPlus &&
      (!open(source.ipx_, ext::kIpx) || !open(source.kpf_, ext::kKpf))) {
    return std::nullopt;
  }
  return source;
}

bool SetRebuild::Output::Append(std::span<const std::uint8_t> bytes) {
  pending.insert(pending.end(), bytes.begin(), bytes.end());
  // Pending bytes are written once they reach 1 MiB, so a block exceeds that by less than one
  // record.
  return pending.size() < kOutputBlock || Flush();
}

bool SetRebuild::Output::Flush() {
  if (pending.empty()) return true;
  // Writes at `written`, the end of the data so far; on failure the pending bytes stay and the
  // rebuild is given up.
  if (!file->WriteAt(written, pending)) return false;
  written += pending.size();
  pending.clear();
  return true;
}

SetRebuild::SetRebuild(const std::string& idxPath, DatabaseKind kind, const IndexHeader& header,
                       UserMessages& messages)
    : idxPath_(idxPath), kind_(kind), header_(header), messages_(messages) {
  files_ = RebuiltFiles(idxPath, kind);
  outputs_.resize(files_.size());
  for (std::size_t i = 0; i < files_.size(); ++i) {
    outputs_[i].file = RecordFile::Create(files_[i].temporary);
    if (!outputs_[i].file) {
      ShowWriteError(messages_, files_[i].temporary);
      // started_ stays false; temporaries already made are removed by the destructor, since
      // committed_ is false.
      return;
    }
  }
  // Room for the header; its count is known only at the end.
  outputs_[0].written = kIdxRecordSize;
  started_ = true;
}

SetRebuild::~SetRebuild() {
  if (committed_) return;
  for (Output& out : outputs_) {
    // Each temporary is closed before RemoveTemporaries deletes it.
    if (out.file) out.file->Close();
  }
  RemoveTemporaries(files_);
}

bool SetRebuild::Copy(GameRecordSource::Input& from, std::int32_t n, std::size_t recordSize,
                      Output& to) {
  // Sized for the largest record (2048 bytes of a .kpf), so one array serves all four files.
  std::array<std::uint8_t, kKpfRecordSize> buffer{};
  std::span<const std::uint8_t> record = std::span(buffer).first(recordSize);
  // Game n's record starts at (n - 1) * recordSize: game 3 of the .kif starts at byte 1024.
  const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * recordSize;
  // The mapping is used only when the whole record lies inside it; otherwise the record is read
  // from the file, and a short read fails.
  if (from.mapping && offset + recordSize <= from.mapping->Bytes().size()) {
    record = from.mapping->Bytes().subspan(static_cast<std::size_t>(offset), recordSize);
  } else if (from.file->ReadAt(offset, std::span(buffer).first(recordSize)) != recordSize) {
    ShowReadError(messages_, from.file->Path());
    return false;
  }
  // The record may point into the mapping; Append copies it into `pending`, so no pointer outlives
  // the mapping.
  if (!to.Append(record)) {
    ShowWriteError(messages_, to.file->Path());
    return false;
  }
  return true;
}

bool SetRebuild::AddGame(GameRecordSource& from, std::int32_t n, const IndexRecord& record) {
  // A plus rebuild needs a plus source; a plain rebuild accepts either kind and copies only the
  // .kif record.
  if (!started_ || n <= 0 || (kind_ == DatabaseKind::kPlus && from.kind_ != kind_)) return false;
  if (!Copy(from.kif_, n, kRecordSizes[1], outputs_[1])) return false;
  if (kind_ == DatabaseKind::kPlus && (!Copy(from.ipx_, n, kRecordSizes[2], outputs_[2]) ||
                                       !Copy(from.kpf_, n, kRecordSizes[3], outputs_[3]))) {
    return false;
  }
  // The index record is appended after the game's other records, so games_ counts only games whose
  // every record was queued.
  if (!outputs_[0].Append(SerializeIndexRecord(record))) {
    ShowWriteError(messages_, files_[0].temporary);
    return false;
  }
  ++games_;
  return true;
}

bool SetRebuild::Commit() {
  if (!started_) return false;
  IndexHeader header = header_;
  SetHeaderGameCount(header, static_cast<std::uint32_t>(games_));
  // Written straight to offset 0, the room the constructor reserved; the buffered records follow
  // from byte 32.
  if (!outputs_[0].file->WriteAt(0, SerializeIndexHeader(header))) {
    ShowWriteError(messages_, files_[0].temporary);
    return false;
  }
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    // A failure here leaves committed_ false, so the destructor removes the temporaries.
    if (!outputs_[i].Flush() || !outputs_[i].file->Sync() || !outputs_[i].file->Close()) {
      ShowWriteError(messages_, files_[i].temporary);
      return false;
    }
  }
  committed_ = true;  // from here the journal owns the temporaries
  return ReplaceThroughJournal(idxPath_, files_, messages_);
}

bool RewriteGames(const std::string& idxPath, DatabaseKind kind, const IndexFile& index,
                  const std::vector<std::int32_t>& games, const std::string& caption,
                  Progress& progress, UserMessages& messages) {
  std::optional<GameRecordSource> source = GameRecordSource::Open(idxPath, kind, messages);
  if (!source) return false;
  SetRebuild rebuild(idxPath, kind, index.header, messages);
  if (!rebuild.Started()) return false;
  for (std::size_t k = 0; k < games.size(); ++k) {
    const std::int32_t n = games[k];
    // Each number is checked against the index before its record n - 1 is looked up.
    if (n <= 0 || static_cast<std::size_t>(n) > index.records.size() ||
        !rebuild.AddGame(*source, n, index.records[static_cast<std::size_t>(n - 1)])) {
      return false;
    }
    // k + 1 is the number of games done, so reports fall at 1000, 2000 and so on.
    if ((k + 1) % kProgressStep == 0) progress.Report(caption, static_cast<long>(k + 1));
  }
  return rebuild.Commit();
}

}  // namespace sorvi
