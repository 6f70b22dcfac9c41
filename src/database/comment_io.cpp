/*
 * Gives fixed-size record access over one open file stream, plus the warnings the comment files
 * show. Open checks that the file is a regular file and caches its byte size. Read and Write then
 * address records at index times record size and keep that cached size current. A read past the
 * end returns zeros without touching the stream, and a write past the end pads the gap with zero
 * bytes first. Create builds a fresh file through RecordFile with one write and a close.
 */
#include "database/comment_io.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "database/comment_work_file.h"
#include "database/database_files.h"
#include "database/file_faults.h"

namespace sorvi {

std::optional<CommentRecordFile> CommentRecordFile::Open(const std::string& path,
                                                         std::size_t recordSize, bool writable) {
  std::error_code error;
  // A zero record size would make RecordCount divide by zero and map every index to offset 0, so
  // it is refused. is_regular_file reports false on an error, so a missing file also ends here.
  if (recordSize == 0 || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // The size is read once here. Afterwards only Write updates size_, so changes made to the file
  // through another handle are not seen.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  auto mode = std::ios::binary | std::ios::in;
  if (writable) mode |= std::ios::out;
  // Unbuffered, so a failed write leaves nothing pending that a later seek or close
  // would try to write again.
  std::fstream stream;
  // The buffer is set before open, while the stream has done no I/O.
  stream.rdbuf()->pubsetbuf(nullptr, 0);
  stream.open(path, mode);
  if (!stream) return std::nullopt;
  return CommentRecordFile(std::move(stream), recordSize, size);
}

bool CommentRecordFile::Create(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::optional<RecordFile> file = RecordFile::Create(path);
  // Empty bytes give an empty file. Close runs only after a successful write, and its result is
  // part of the answer, so a failure while closing also reports false.
  return file && (bytes.empty() || file->WriteAt(0, bytes)) && file->Close();
}

bool CommentRecordFile::Read(std::uint64_t index, std::span<std::uint8_t> out) {
  if (out.size() != recordSize_) return false;
  // Zeroing first means a record that lies partly or wholly past the end comes back zero-padded.
  // With record size 256 and a 300-byte file, index 1 reads bytes 256..299 into the first 44 bytes
  // and leaves the other 212 at zero.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  const std::uint64_t offset = index * recordSize_;
  // A record wholly past the end is success, not an error, and the stream is not touched.
  if (offset >= size_) return true;
  const auto available =
      static_cast<std::size_t>(std::min<std::uint64_t>(recordSize_, size_ - offset));
  // clear() resets any eof or fail state left by an earlier call; without it, seekg and read would
  // do nothing.
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(available));
  return stream_.gcount() == static_cast<std::streamsize>(available);
}

bool CommentRecordFile::Write(std::uint64_t index, std::span<const std::uint8_t> bytes) {
  if (bytes.size() != recordSize_) return false;
  // The write may be cut to fewer bytes than the record. Zero means nothing may be written at all,
  // so the call fails before any seek or padding.
  const std::size_t writable = file_faults::WritableBytes(bytes.size());
  if (writable == 0) return false;
  const std::uint64_t offset = index * recordSize_;
  stream_.clear();
  // Example: record size 256, size_ 300 and index 3 give offset 768, so 468 zero bytes are written
  // from byte 300 before the record lands at 768.
  if (offset > size_) {
    // Fill the gap explicitly: the records in between read as zero.
    static constexpr std::array<char, 4096> kZeros{};
    stream_.seekp(static_cast<std::streamoff>(size_));
    // The loop stops as soon as the stream fails, and the check after the record write catches
    // that.
    for (std::uint64_t left = offset - size_; left > 0 && stream_;) {
      const auto chunk = static_cast<std::streamsize>(std::min<std::uint64_t>(left, kZeros.size()));
      stream_.write(kZeros.data(), chunk);
      left -= static_cast<std::uint64_t>(chunk);
    }
  } else {
    stream_.seekp(static_cast<std::streamoff>(offset));
  }
  stream_.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(writable));
  stream_.flush();
  // A shortened write returns false even though part of it reached the file, and size_ keeps its
  // old value.
  if (!stream_ || writable != bytes.size()) return false;
  // Rewriting an existing record keeps size_. A write that ends past the old end moves size_ to
  // offset plus record size.
  size_ = std::max<std::uint64_t>(size_, offset + recordSize_);
  return true;
}

void ShowCommentReadError(const std::string& database, UserMessages& messages) {
  // The message names the whole family of comment files, not the one that failed.
  const std::string family = std::filesystem::path(database).replace_extension(".cp?").string();
  messages.Show(MessageKind::kWarning, "コメントファイル・エラー(001)\r\r" + family);
}

void ShowCommentWriteError(const std::string& database, UserMessages& messages) {
  // The write error names the single work file path, unlike the read error.
  messages.Show(MessageKind::kWarning,
                "コメントファイル・エラー(002)\r\r" + CommentWorkFilePath(database));
}

void ShowCommentDeleteError(UserMessages& messages) {
  messages.Show(MessageKind::kWarning, "コメントファイル削除エラー！");
}

}  // namespace sorvi
