// Record access shared by the comment files: a flat file of fixed-size records where
// bytes beyond the end read as zero and a write past the end first fills the gap with
// zeros, so the file never holds holes of undefined content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include "model/user_messages.h"

namespace sorvi {

class CommentRecordFile {
 public:
  // nullopt when the file does not exist or cannot be opened.
  static std::optional<CommentRecordFile> Open(const std::string& path, std::size_t recordSize,
                                               bool writable);
  // Creates (replacing) a file holding exactly the given bytes.
  static bool Create(const std::string& path, std::span<const std::uint8_t> bytes);

  // out.size() must equal the record size. False on an I/O error.
  bool Read(std::uint64_t index, std::span<std::uint8_t> out);
  bool Write(std::uint64_t index, std::span<const std::uint8_t> bytes);
  std::uint64_t RecordCount() const { return size_ / recordSize_; }

 private:
  CommentRecordFile(std::fstream stream, std::size_t recordSize, std::uint64_t size)
      : stream_(std::move(stream)), recordSize_(recordSize), size_(size) {}

  std::fstream stream_;
  std::size_t recordSize_;
  std::uint64_t size_;
};

// The three failure messages of the comment files.
void ShowCommentReadError(const std::string& database, UserMessages& messages);
void ShowCommentWriteError(const std::string& database, UserMessages& messages);
void ShowCommentDeleteError(UserMessages& messages);

}  // namespace sorvi
