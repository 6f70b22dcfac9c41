// Rebuilding the per-game files of a database: the games to keep, in their new order,
// are written into the temporaries (.id$ .ki$, and .ip$ .kp$ for a plus database), which
// replace the set only once they are all complete (replace_journal.h). The overflow
// files (.kf2, .kp2) and the comment files stay: chain numbers and comment references
// travel inside the copied records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/database_state.h"
#include "database/index_file.h"
#include "database/index_record.h"
#include "database/replace_journal.h"
#include "model/user_messages.h"

namespace sorvi {

// The per-game files of one database, open for reading the raw records of game n.
class GameRecordSource {
 public:
  // nullopt (after "<path> 読込エラー！") when a file of the kind cannot be opened.
  static std::optional<GameRecordSource> Open(const std::string& idxPath, DatabaseKind kind,
                                              UserMessages& messages);
  DatabaseKind Kind() const { return kind_; }
  const std::string& IdxPath() const { return idxPath_; }

 private:
  friend class SetRebuild;
  GameRecordSource(std::string idxPath, DatabaseKind kind)
      : idxPath_(std::move(idxPath)), kind_(kind) {}
  std::string idxPath_;
  DatabaseKind kind_;
  // A file read through its mapping when it can be mapped: a sort reads its records in
  // random order, a system call each would cost more than the copy.
  struct Input {
    std::optional<RecordFile> file;
    std::optional<FileMapping> mapping;
  };
  Input kif_;
  Input ipx_;
  Input kpf_;
};

class SetRebuild {
 public:
  // Creates the temporaries of the set of idxPath; the header keeps `header`'s bytes but
  // for the count. Not Started() (after a write-error message) when one cannot be made.
  SetRebuild(const std::string& idxPath, DatabaseKind kind, const IndexHeader& header,
             UserMessages& messages);
  SetRebuild(const SetRebuild&) = delete;
  SetRebuild& operator=(const SetRebuild&) = delete;
  // Removes the temporaries unless the rebuild was committed.
  ~SetRebuild();

  bool Started() const { return started_; }

  // Appends game n of `from` (of this set's kind) under `record`. False after a read or
  // write error message; the rebuild is then given up.
  bool AddGame(GameRecordSource& from, std::int32_t n, const IndexRecord& record);
  std::int64_t GameCount() const { return games_; }

  // Writes the header count, puts the temporaries on disk and replaces the set.
  bool Commit();

 private:
  struct Output {
    std::optional<RecordFile> file;
    std::vector<std::uint8_t> pending;
    std::uint64_t written = 0;
    bool Append(std::span<const std::uint8_t> bytes);
    bool Flush();
  };
  bool Copy(GameRecordSource::Input& from, std::int32_t n, std::size_t recordSize, Output& to);

  std::string idxPath_;
  DatabaseKind kind_;
  IndexHeader header_;
  UserMessages& messages_;
  std::vector<ReplacedFile> files_;
  std::vector<Output> outputs_;  // in the order of files_
  std::int64_t games_ = 0;
  bool started_ = false;
  bool committed_ = false;
};

// Rewrites the set of idxPath with the given games (1-based numbers, in their new
// order) of the database itself.
bool RewriteGames(const std::string& idxPath, DatabaseKind kind, const IndexFile& index,
                  const std::vector<std::int32_t>& games, const std::string& caption,
                  Progress& progress, UserMessages& messages);

}  // namespace sorvi
