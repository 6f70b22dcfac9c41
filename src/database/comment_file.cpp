/*
 * Implements the numbered comment files and sends requests carrying the kWorkFile file number to
 * the work-file functions. Record 0 of each comment file is a bitmap of its numbers. Allocation
 * scans the sixteen files in order, creating any missing one, takes the first clear bit, sets it
 * and writes the bitmap back before the text goes into the number's slot; if that text write
 * fails, the bit is cleared again. Freeing only clears the bit and leaves the text in place.
 * NewCommentWriter allocates in the same order but keeps each file open, with its bitmap in
 * memory, between writes.
 */
#include "database/comment_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "database/comment_io.h"
#include "database/comment_work_file.h"
#include "database/database_files.h"

namespace sorvi {
namespace {

using CommentRecord = std::array<std::uint8_t, kCommentRecordSize>;
// One hex digit per file gives the extensions .cp0 to .cpf; the assertion ties the digit count to
// the file count.
constexpr std::string_view kFileDigits = "0123456789abcdef";
static_assert(kFileDigits.size() == kCommentFileCount);
// The comment file layout and the shared record reader must agree on the record size.
static_assert(kCommentRecordSize == kCommentFileRecordSize);

bool ValidFile(int file) { return file >= 0 && file < kCommentFileCount; }
bool ValidNumber(int number) { return number >= 1 && number <= kMaxCommentNumber; }

// Number n maps to bit n - 1 of the bitmap: number 10 gives byte 1 and mask 0x40.
std::size_t BitmapByte(int number) { return static_cast<std::size_t>(number - 1) / 8; }
std::uint8_t BitmapMask(int number) {
  return static_cast<std::uint8_t>(0x80u >> ((number - 1) % 8));
}
// Record 0 is the bitmap, so text records start at 1. Number 33 gives record 32 / 32 + 1 = 2 at
// offset 0; number 32 gives record 1 at offset 31 * 256 = 7936.
std::uint64_t RecordOf(int number) {
  return static_cast<std::uint64_t>(number - 1) / kCommentsPerRecord + 1;
}
std::size_t OffsetOf(int number) {
  return static_cast<std::size_t>(kCommentSize) * ((number - 1) % kCommentsPerRecord);
}

// The first clear bit, scanning bytes then bits from the most significant; 0 when the
// file has no free number (a damaged bitmap with only the 65536th bit clear counts full).
int FirstFreeNumber(const CommentRecord& bitmap) {
  // A 0xFF byte is full; the first other byte has at least one clear bit, so the bit loop below
  // stops within eight steps.
  const auto byte = std::find_if(bitmap.begin(), bitmap.end(), [](auto b) { return b != 0xFF; });
  if (byte == bitmap.end()) return 0;
  int bit = 0;
  while (*byte & (0x80u >> bit)) ++bit;
  // Example: if byte 2 is 0xE0, bits 0..2 are set and bit 3 is clear, which gives number 2 * 8 + 3
  // + 1 = 20.
  const int number = static_cast<int>(byte - bitmap.begin()) * 8 + bit + 1;
  // Only the last bit of the last byte can give 65536, which lies above the limit and is reported
  // as full.
  return number <= kMaxCommentNumber ? number : 0;
}

void MarkInUse(CommentRecord& bitmap, int number, bool inUse) {
  if (inUse) {
    bitmap[BitmapByte(number)] |= BitmapMask(number);
  } else {
    bitmap[BitmapByte(number)] &= static_cast<std::uint8_t>(~BitmapMask(number));
  }
}

// This rewrites the whole bitmap record. It fails when the file cannot be opened or its bitmap
// read, and it never creates the file.
bool SetInUse(const std::string& path, int number, bool inUse) {
  auto file = CommentRecordFile::Open(path, kCommentRecordSize, true);
  CommentRecord bitmap;
  if (!file || !file->Read(0, bitmap)) return false;
  MarkInUse(bitmap, number, inUse);
  return file->Write(0, bitmap);
}

// Comment file k opened for writing, made first when it is missing.
std::optional<CommentRecordFile> OpenForClaim(const std::string& database, int k) {
  const auto path = CommentFilePath(database, k);
  std::error_code error;
  // An error while checking existence counts as a failure, not as a missing file, so an existing
  // file is never replaced by a new empty one here.
  const bool exists = std::filesystem::exists(std::filesystem::path(path), error);
  if (error || (!exists && !CreateCommentFile(path))) return std::nullopt;
  return CommentRecordFile::Open(path, kCommentRecordSize, true);
}

struct Claim {
  CommentStatus status = CommentStatus::kOk;
  CommentRef ref;
};

// Finds the first free number over files 0..15, creating a missing file on the way, and
// marks it used in the same pass.
Claim ClaimFreeComment(const std::string& database) {
  for (int k = 0; k < kCommentFileCount; ++k) {
    auto file = OpenForClaim(database, k);
    CommentRecord bitmap;
    // A file that cannot be opened or read ends the search with a file error instead of being
    // skipped, so the later files are not tried.
    if (!file || !file->Read(0, bitmap)) return {CommentStatus::kFileError, {}};
    const int number = FirstFreeNumber(bitmap);
    // A full file passes the search on to the next one; kCommentsFull comes back only after all
    // sixteen are full.
    if (number == 0) continue;
    MarkInUse(bitmap, number, true);
    if (!file->Write(0, bitmap)) return {CommentStatus::kFileError, {}};
    return {CommentStatus::kOk, {k, number}};
  }
  return {CommentStatus::kCommentsFull, {}};
}

bool WriteSlotIn(CommentRecordFile& file, int number, std::string_view text) {
  CommentRecord record;
  // The whole record is read and written back, so the other 31 slots keep their contents. The slot
  // is zeroed and then gets at most 256 bytes, so a longer text is cut and a 256-byte text has no
  // NUL.
  if (!file.Read(RecordOf(number), record)) return false;
  auto* slot = record.data() + OffsetOf(number);
  std::memset(slot, 0, kCommentSize);
  std::memcpy(slot, text.data(), std::min<std::size_t>(text.size(), kCommentSize));
  return file.Write(RecordOf(number), record);
}

bool WriteSlot(const std::string& path, int number, std::string_view text) {
  auto file = CommentRecordFile::Open(path, kCommentRecordSize, true);
  return file && WriteSlotIn(*file, number, text);
}

std::optional<std::string> ReadNumbered(const std::string& database, int file, int number) {
  // An invalid file or number gives nullopt without opening anything; the caller shows the read
  // error.
  if (!ValidFile(file) || !ValidNumber(number)) return std::nullopt;
  auto stream = CommentRecordFile::Open(CommentFilePath(database, file), kCommentRecordSize, false);
  CommentRecord record;
  if (!stream || !stream->Read(RecordOf(number), record)) return std::nullopt;
  const char* slot = reinterpret_cast<const char*>(record.data() + OffsetOf(number));
  // strnlen stops at the first NUL or after 256 bytes, which matches padding where a full-length
  // comment carries no NUL.
  return std::string(slot, strnlen(slot, kCommentSize));
}

CommentWriteResult WriteNumbered(const std::string& database, int file, int number,
                                 std::string_view text, UserMessages& messages) {
  // When number is 0 the file argument is ignored, and the claimed file and number replace both.
  const bool allocate = number == 0;
  if (allocate) {
    const Claim claim = ClaimFreeComment(database);
    // A full database returns without a message; the caller shows the status-bar text.
    if (claim.status == CommentStatus::kCommentsFull) return {claim.status, 0, 0};
    if (claim.status != CommentStatus::kOk) {
      ShowCommentWriteError(database, messages);
      return {CommentStatus::kFileError, 0, 0};
    }
    file = claim.ref.file;
    number = claim.ref.number;
  } else if (!ValidFile(file) || !ValidNumber(number)) {
    ShowCommentWriteError(database, messages);
    return {CommentStatus::kFileError, 0, 0};
  }
  const auto path = CommentFilePath(database, file);
  if (!WriteSlot(path, number, text)) {
    // A reference to a number whose text was never written must not survive.
    if (allocate) SetInUse(path, number, false);
    ShowCommentWriteError(database, messages);
    return {CommentStatus::kFileError, 0, 0};
  }
  return {CommentStatus::kOk, file, number};
}

}  // namespace

std::string CommentFilePath(const std::string& database, int file) {
  // An invalid file number produces a '?' extension instead of reading past the digit table.
  const char digit = ValidFile(file) ? kFileDigits[static_cast<std::size_t>(file)] : '?';
  return SiblingPath(database, std::string(".cp") + digit);
}

bool CreateCommentFile(const std::string& path) {
  CommentRecord bitmap{};
  bitmap.back() = 0x01;  // number 65536: taken, so numbers stay within 16 bits
  return CommentRecordFile::Create(path, bitmap);
}

std::optional<std::string> TryReadComment(const std::string& database, int file, int number,
                                          UserMessages& messages) {
  // A number of 0 or below succeeds with an empty text without opening any file, so records
  // without a comment need no file.
  if (number <= 0) return std::string();
  if (file == kWorkFile) return ReadWorkSlot(database, number, messages);
  auto text = ReadNumbered(database, file, number);
  // The read error is shown here only for the numbered files.
  if (!text) ShowCommentReadError(database, messages);
  return text;
}

std::string ReadComment(const std::string& database, int file, int number, UserMessages& messages) {
  // A failure becomes an empty text, which the caller cannot tell apart from no comment.
  return TryReadComment(database, file, number, messages).value_or(std::string());
}

CommentWriteResult WriteComment(const std::string& database, int file, int number,
                                std::string_view text, UserMessages& messages) {
  if (file == kWorkFile) return WriteWorkSlot(database, number, text, messages);
  return WriteNumbered(database, file, number, text, messages);
}

bool DeleteComment(const std::string& database, int file, int number, UserMessages& messages) {
  // A zero or negative number is nothing to free and counts as success.
  if (number <= 0) return true;
  if (file == kWorkFile) return FreeWorkSlot(database, number, messages);
  // Invalid references and I/O failures share one message and a false result.
  if (!ValidFile(file) || !ValidNumber(number) ||
      !SetInUse(CommentFilePath(database, file), number, false)) {
    ShowCommentDeleteError(messages);
    return false;
  }
  return true;
}

// Holds a writer's open handle and in-memory bitmap for one comment file; after each successful
// write the bitmap matches record 0 on disk.
struct NewCommentWriter::OpenFile {
  CommentRecordFile file;
  CommentRecord bitmap;
};

NewCommentWriter::NewCommentWriter(std::string database) : database_(std::move(database)) {}
NewCommentWriter::~NewCommentWriter() = default;

// A file that cannot be opened or read is not cached, so the next call tries it again.
NewCommentWriter::OpenFile* NewCommentWriter::FileAt(int k) {
  std::unique_ptr<OpenFile>& open = files_[static_cast<std::size_t>(k)];
  if (open) return open.get();
  auto file = OpenForClaim(database_, k);
  CommentRecord bitmap;
  if (!file || !file->Read(0, bitmap)) return nullptr;
  open = std::make_unique<OpenFile>(OpenFile{std::move(*file), bitmap});
  return open.get();
}

CommentWriteResult NewCommentWriter::Write(std::string_view text, UserMessages& messages) {
  for (int k = 0; k < kCommentFileCount; ++k) {
    OpenFile* open = FileAt(k);
    // -1 marks an unreadable file, distinct from 0 for a full one, so an unreadable file ends the
    // write with an error instead of being skipped.
    const int number = open != nullptr ? FirstFreeNumber(open->bitmap) : -1;
    if (number == 0) continue;
    bool ok = number > 0;
    if (ok) {
      MarkInUse(open->bitmap, number, true);
      // The bitmap is written before the text, in the same order as ClaimFreeComment followed by
      // WriteSlot.
      ok = open->file.Write(0, open->bitmap);
      // A reference to a number whose text was never written must not survive.
      if (ok && !WriteSlotIn(open->file, number, text)) {
        MarkInUse(open->bitmap, number, false);
        // The result of the rollback write is not checked; the cached entry is dropped below
        // either way.
        open->file.Write(0, open->bitmap);
        ok = false;
      }
    }
    if (ok) return {CommentStatus::kOk, k, number};
    // After any failure the cache entry is dropped, so the next write reads this file's bitmap
    // from disk again instead of using the in-memory copy.
    files_[static_cast<std::size_t>(k)].reset();  // read afresh next time
    ShowCommentWriteError(database_, messages);
    return {CommentStatus::kFileError, 0, 0};
  }
  return {CommentStatus::kCommentsFull, 0, 0};
}

// Returns the same static string on every call, built on the first call.
const std::string& CommentsFullText() {
  static const std::string kText = "棋譜コメント数が制限値を超えました。これ以上入力できません！";
  return kText;
}

}  // namespace sorvi
