/*
 * Manages the slots of the comment work file. Reading, writing and freeing each open the file
 * afresh with 256-byte records. Record 0 is a table of taken marks, and record s holds the text of
 * slot s. Claiming a slot therefore writes the table before the text, and a failed text write
 * after a claim clears the mark again. A slot of 0 or below is a no-op for reading and freeing,
 * while out-of-range slots and I/O failures show the read, write or delete warning.
 */
#include "database/comment_work_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "database/comment_io.h"
#include "database/database_files.h"

namespace sorvi {
namespace {

using WorkRecord = std::array<std::uint8_t, kWorkRecordSize>;
// The table fills record 0 with one byte per slot plus one trailing byte, so the slot count must
// be exactly one less than the record size.
static_assert(kWorkSlotCount + 1 == kWorkRecordSize);

bool ValidSlot(int slot) { return slot >= 1 && slot <= kWorkSlotCount; }

std::optional<CommentRecordFile> OpenWork(const std::string& database, bool writable) {
  return CommentRecordFile::Open(CommentWorkFilePath(database), kWorkRecordSize, writable);
}

bool MarkSlot(CommentRecordFile& file, int slot, std::uint8_t mark) {
  WorkRecord table;
  if (!file.Read(0, table)) return false;
  // Slot s lives at byte s-1. Every caller passes a slot already known to be in 1..255.
  table[static_cast<std::size_t>(slot - 1)] = mark;
  return file.Write(0, table);
}

// Takes the first free slot; 0 when all are taken, -1 on an I/O failure.
int ClaimSlot(CommentRecordFile& file) {
  WorkRecord table;
  if (!file.Read(0, table)) return -1;
  // The search stops before byte 255, the permanently taken sentinel, so slot 256 is never found
  // even if that byte were cleared.
  const auto free = std::find(table.begin(), table.begin() + kWorkSlotCount, std::uint8_t{0});
  if (free == table.begin() + kWorkSlotCount) return 0;
  *free = kWorkSlotTaken;
  if (!file.Write(0, table)) return -1;
  // Byte 0 is slot 1. For example, bytes 0..2 taken and byte 3 free give slot 4.
  return static_cast<int>(free - table.begin()) + 1;
}

}  // namespace

std::string CommentWorkFilePath(const std::string& database) {
  return SiblingPath(database, ".cp$");
}

bool ResetWorkFile(const std::string& database, bool plusDatabase, UserMessages& messages) {
  if (!plusDatabase) return true;
  // Zero-initialised, so every slot starts free.
  WorkRecord table{};
  table.back() = kWorkSlotTaken;  // slot 256 is never handed out
  // Create replaces any existing file, so texts left from earlier slots are dropped along with the
  // table.
  if (CommentRecordFile::Create(CommentWorkFilePath(database), table)) return true;
  ShowCommentWriteError(database, messages);
  return false;
}

void DeleteWorkFile(const std::string& database) { RemoveFile(CommentWorkFilePath(database)); }

std::optional<std::string> ReadWorkSlot(const std::string& database, int slot,
                                        UserMessages& messages) {
  // A slot of 0 or below means no comment. It is answered with empty text without opening the
  // file.
  if (slot <= 0) return std::string();
  auto file = OpenWork(database, false);
  WorkRecord record;
  // A read past the end of the file yields zeros, so a slot whose record was never written reads
  // as empty text, not as an error.
  if (!ValidSlot(slot) || !file || !file->Read(static_cast<std::uint64_t>(slot), record)) {
    ShowCommentReadError(database, messages);
    return std::nullopt;
  }
  const char* text = reinterpret_cast<const char*>(record.data());
  // strnlen stops at the first NUL. It takes all 256 bytes when the text fills the record with no
  // terminator.
  return std::string(text, strnlen(text, kWorkRecordSize));
}

CommentWriteResult WriteWorkSlot(const std::string& database, int slot, std::string_view text,
                                 UserMessages& messages) {
  const CommentWriteResult failed{CommentStatus::kFileError, kWorkFile, 0};
  auto file = OpenWork(database, true);
  // Here slot 0 is accepted, because it asks for a new slot instead of meaning none.
  if (!file || slot < 0 || slot > kWorkSlotCount) {
    ShowCommentWriteError(database, messages);
    return failed;
  }
  const bool allocate = slot == 0;
  if (allocate) {
    slot = ClaimSlot(*file);
    // A full table returns kWorkFull without showing any warning here.
    if (slot == 0) return {CommentStatus::kWorkFull, kWorkFile, 0};
    if (slot < 0) {
      ShowCommentWriteError(database, messages);
      return failed;
    }
  }
  WorkRecord record{};
  // Text longer than 256 bytes is cut to 256, and a 256-byte text keeps no NUL terminator. Shorter
  // text is NUL-padded by the zeroed record.
  std::memcpy(record.data(), text.data(), std::min<std::size_t>(text.size(), kWorkRecordSize));
  if (!file->Write(static_cast<std::uint64_t>(slot), record)) {
    // A slot whose text was never written must not be handed to the caller.
    if (allocate) MarkSlot(*file, slot, 0);
    ShowCommentWriteError(database, messages);
    return failed;
  }
  // The slot returned is the claimed one when allocating, otherwise the one given.
  return {CommentStatus::kOk, kWorkFile, slot};
}

bool FreeWorkSlot(const std::string& database, int slot, UserMessages& messages) {
  if (slot <= 0) return true;
  auto file = OpenWork(database, true);
  // Freeing only clears the table mark. The old text stays in its record until the slot is written
  // again.
  if (!ValidSlot(slot) || !file || !MarkSlot(*file, slot, 0)) {
    ShowCommentDeleteError(messages);
    return false;
  }
  return true;
}

}  // namespace sorvi
