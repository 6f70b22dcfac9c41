// The comments of a plus database: sixteen numbered CommentFiles (.cp0 .. .cpf) that
// stored games refer to by (file, number), and the CommentWorkFile (.cp$) that holds the
// comments of the game being edited by slot. Comments are Shift-JIS text of up to 256
// bytes. Every path argument names the database (its .idx); the comment file names are
// made from it.
//
// CommentFile k, 8192-byte records:
//   record 0      allocation bitmap: number n (1..65536) is in use when bit
//                 0x80 >> ((n-1) % 8) of byte (n-1) / 8 is set. A new file is this one
//                 record, all zero except the last byte 0x01 (number 65536 is never
//                 handed out, so numbers fit in 16 bits).
//   record r >= 1 32 slots of 256 bytes; slot s holds number 32 * (r-1) + s + 1.
//   A comment is NUL-padded (256 bytes: no NUL); records beyond the end read as zero.
//
// CommentWorkFile (.cp$), 256-byte records: see comment_work_file.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/user_messages.h"

namespace sorvi {

inline constexpr int kCommentFileCount = 16;
inline constexpr int kCommentSize = 256;
inline constexpr int kCommentRecordSize = 8192;
inline constexpr int kCommentsPerRecord = kCommentRecordSize / kCommentSize;
inline constexpr int kMaxCommentNumber = 65535;
static_assert(kCommentsPerRecord == 32);
static_assert((kMaxCommentNumber + 1) / 8 == kCommentRecordSize);

// The file number that names the work file in ReadComment, WriteComment, DeleteComment.
inline constexpr int kWorkFile = -1;

// A stored comment: CommentFile number 0..15 and comment number 1..65535; 0 = none.
struct CommentRef {
  int file = 0;
  int number = 0;
  bool IsEmpty() const { return number == 0; }
  friend bool operator==(const CommentRef&, const CommentRef&) = default;
};

enum class CommentStatus {
  kOk,
  kCommentsFull,  // every number of all sixteen files is taken
  kWorkFull,      // all 255 work slots are taken
  kFileError,     // an I/O failure or a damaged file; a message has been shown
};

struct CommentWriteResult {
  CommentStatus status = CommentStatus::kOk;
  int file = 0;    // the file written (the one found when allocating)
  int number = 0;  // the number or slot used; 0 when nothing was stored
  bool Ok() const { return status == CommentStatus::kOk; }
};

// ".cp0" .. ".cpf" beside the database.
std::string CommentFilePath(const std::string& database, int file);
// Creates (replacing) an empty CommentFile: its bitmap record alone.
bool CreateCommentFile(const std::string& path);

// number <= 0 gives an empty text without touching any file. A failure shows
// "コメントファイル・エラー(001)" and gives an empty text.
std::string ReadComment(const std::string& database, int file, int number, UserMessages& messages);
// As ReadComment, but nullopt on a failure (after the message).
std::optional<std::string> TryReadComment(const std::string& database, int file, int number,
                                          UserMessages& messages);

// Writes text (cut to 256 bytes) as comment number of file, or into a newly allocated
// number (any file) or work slot when number is 0. On failure nothing is left
// allocated and the number is 0: an I/O failure shows "コメントファイル・エラー(002)";
// kCommentsFull shows nothing here, the caller puts CommentsFullText() on the status bar.
CommentWriteResult WriteComment(const std::string& database, int file, int number,
                                std::string_view text, UserMessages& messages);

// Frees the number or work slot; the text stays in place. number <= 0 does nothing.
// A failure shows "コメントファイル削除エラー！" and returns false.
bool DeleteComment(const std::string& database, int file, int number, UserMessages& messages);

// New comments written one after another, as WriteComment(database, 0, 0, text) writes
// them (same numbers, texts and failures), with each comment file opened and its bitmap
// read once: an import stores the comments of a game together. Nothing else may change
// the comment files while a writer lives.
class NewCommentWriter {
 public:
  explicit NewCommentWriter(std::string database);
  ~NewCommentWriter();
  NewCommentWriter(const NewCommentWriter&) = delete;
  NewCommentWriter& operator=(const NewCommentWriter&) = delete;

  CommentWriteResult Write(std::string_view text, UserMessages& messages);

 private:
  struct OpenFile;
  // File k (made when missing) with its bitmap; nullptr when it cannot be read.
  OpenFile* FileAt(int k);

  std::string database_;
  std::array<std::unique_ptr<OpenFile>, kCommentFileCount> files_;
};

// The status-bar text for kCommentsFull (Shift-JIS).
const std::string& CommentsFullText();

}  // namespace sorvi
