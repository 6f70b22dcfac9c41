// One database's files kept open across many stores and loads.
//
// Opening a file and finding its name (extensions match without regard to case) cost
// more than writing one game, so a batch - an import, a merge, the game list window
// stepping through games - keeps one session: each path is resolved once and each file
// is opened on first use and stays open. Writes reach the system at once (see
// RecordFile), so a session and the path-taking functions may be mixed freely; what a
// session does not do per game is fsync. Sync() at the end of a batch puts the records
// on disk before the .idx that counts them.
//
// With BatchAppends() a session also gathers appended games in memory and writes them
// some dozens at a time, one system call per file: records first, then the .idx
// records, then the header count. The files on disk therefore always hold a sound
// database - the one before the last flush - and a failed flush cuts every file back to
// it. Gathered games are invisible to other sessions until Flush().
//
// A session must be closed before another part of the program replaces its files
// (rebuild, widening, rename): it would go on writing to the replaced files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/database_state.h"
#include "database/index_record.h"
#include "model/user_messages.h"

namespace sorvi {

// The per-game files of a set; the .idx comes last so that Sync() writes it last.
enum class SetFile { kKif, kKf2, kIpx, kKpf, kKp2, kIdx };

class DatabaseSession {
 public:
  using Access = RecordFile::Access;

  DatabaseSession(std::string idxPath, DatabaseKind kind, Access access = Access::kReadWrite);
  // Writes what is gathered; call Flush() or Sync() first to learn whether that worked.
  ~DatabaseSession();
  DatabaseSession(const DatabaseSession&) = delete;
  DatabaseSession& operator=(const DatabaseSession&) = delete;

  const std::string& IdxPath() const { return idxPath_; }
  DatabaseKind Kind() const { return kind_; }
  Access FileAccess() const { return access_; }

  // The file's path, resolved on first use.
  const std::string& Path(SetFile file);
  // The open file, or nullptr when it is missing or cannot be opened. A missing file is
  // looked for again on the next call (the .kf2 and .kp2 appear with the first long game).
  // Gathered appends are written first, so the file is complete.
  RecordFile* File(SetFile file);

  // From now on appended games may be gathered (see above).
  void BatchAppends() { batching_ = true; }
  bool Batching() const { return batching_; }
  // An automatic flush failed; Flush() reports it.
  bool Failed() const { return failedPath_.has_value(); }
  // The file's length including gathered bytes; 0 when it cannot be opened.
  std::uint64_t Size(SetFile file);
  // Gathers `bytes` to go at `offset`, which must be the file's end as Size() gives it.
  // False (nothing gathered) when not batching or the offset is not the end.
  bool Gather(SetFile file, std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // The game count to write into the .idx header after the gathered records.
  void GatherCount(std::uint32_t count) { pendingCount_ = count; }

  // Where the files stand before a game is appended - lengths with gathered bytes and
  // the header's count - so that a game that cannot be completed is taken back whole.
  struct AppendMark {
    std::array<std::optional<std::uint64_t>, 6> sizes;  // by SetFile; none: not cut back
    std::optional<std::uint32_t> gatheredCount;
    std::optional<std::array<std::uint8_t, 4>> headerCount;  // on disk, when none is gathered
  };
  // Costs no system call while games are being gathered. The overflow files are marked
  // only once the session has them open: until then a game can only add records under
  // chain numbers that are given back with it.
  AppendMark MarkAppends();
  // Drops what was gathered after the mark and cuts back what reached the files since,
  // the header count included. False (after "<path> 書込エラー！" when a file cannot be
  // cut back) leaves the files as sound as a failed flush does.
  bool CutBackTo(const AppendMark& mark, UserMessages& messages);

  // Writes the gathered records and the count. On failure shows "<path> 書込エラー！",
  // cuts the files back to the last sound state and returns false; the games gathered
  // since the last flush are then not stored. Also false when an earlier automatic flush
  // (before a read, or when enough was gathered) failed.
  bool Flush(UserMessages& messages);
  // Flush(), then puts every open file on disk, the .idx last.
  bool Sync(UserMessages& messages);
  // Flushes (ignoring failure, see the destructor) and closes every file; the next use
  // opens them again.
  void Close();

 private:
  static constexpr std::size_t kFiles = 6;
  static std::size_t Slot(SetFile file) { return static_cast<std::size_t>(file); }
  struct Pending {
    std::uint64_t offset = 0;  // where bytes go
    std::vector<std::uint8_t> bytes;
  };

  RecordFile* OpenFile(SetFile file);
  bool HasPending() const { return pendingBytes_ > 0 || pendingCount_.has_value(); }
  // Writes the gathered bytes; the path of the file that failed, or empty.
  std::optional<std::string> WritePending();

  std::string idxPath_;
  DatabaseKind kind_;
  Access access_;
  std::array<std::optional<std::string>, kFiles> paths_;
  std::array<std::optional<RecordFile>, kFiles> files_;
  std::array<Pending, kFiles> pending_;
  std::size_t pendingBytes_ = 0;
  std::optional<std::uint32_t> pendingCount_;
  bool batching_ = false;
  std::optional<std::string> failedPath_;  // of an automatic flush that failed
};

// Index record n of the session's database (0 is the header); nullopt when it can't be read.
std::optional<IndexRecord> ReadIndexRecord(DatabaseSession& db, std::int32_t n);

}  // namespace sorvi
