// Changes made in place to the files of a database (appending games, swapping two) that
// can be taken back after a crash. Before the first change, the sizes of the files it
// touches and the bytes it will overwrite are kept in an undo journal (.uj$) beside the
// database and put on disk. Finish() puts the changed files on disk and removes the
// journal; a journal still there when the database is next opened means the change
// never finished, and RollBackPendingChange takes it back. So the set on disk is
// either wholly as before or wholly changed.
//
// Journal: one entry per kept range, all integers little-endian:
//   u16 name length, name (a bare file name of the set), u8 existed,
//   u64 size before, u64 offset, u32 length, the bytes kept.
// A file that did not exist is removed by a rollback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/user_messages.h"

namespace sorvi {

namespace ext {
inline constexpr std::string_view kUndoJournal = ".uj$";
}  // namespace ext

// A range of one file as it was before the change.
struct KeptRange {
  std::string path;
  bool existed = false;
  std::uint64_t sizeBefore = 0;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

class UndoJournal {
 public:
  explicit UndoJournal(std::string idxPath) : idxPath_(std::move(idxPath)) {}

  // Keeps the size of the file (of the database's set) and the `length` bytes at
  // `offset` that it holds now.
  void Keep(const std::string& path, std::uint64_t offset = 0, std::uint64_t length = 0);

  // Puts the journal on disk; false (after a write-error message) when it cannot be, or
  // when a kept file could not be read: a rollback would then destroy it.
  bool Begin(UserMessages& messages);
  // Puts every kept file on disk and removes the journal: the change is done.
  bool Finish();
  // Puts back what was kept and removes the journal.
  bool RollBack();

 private:
  std::string idxPath_;
  std::vector<KeptRange> ranges_;
  std::string unreadable_;  // the first kept file that exists but could not be read
};

enum class PendingUndo {
  kNone,        // no journal
  kRolledBack,  // an unfinished change has been taken back
  kFailed,      // the journal is damaged or the files could not be put back
};

// To be called before a database is opened.
PendingUndo RollBackPendingChange(const std::string& idxPath);

}  // namespace sorvi
