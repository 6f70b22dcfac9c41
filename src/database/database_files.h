// The file set of one database and record-level access to its files.
//
// A database is named by the path of its .idx; every other file of the set has the same
// base name and its own extension. Extensions are matched without regard to case, so a
// set copied from another system as "GAMES.IDX", "GAMES.KIF" opens as well.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sorvi {

namespace ext {
inline constexpr std::string_view kIdx = ".idx";
inline constexpr std::string_view kKif = ".kif";
inline constexpr std::string_view kKf2 = ".kf2";
inline constexpr std::string_view kIpx = ".ipx";
inline constexpr std::string_view kKpf = ".kpf";
inline constexpr std::string_view kKp2 = ".kp2";
inline constexpr std::string_view kCp0 = ".cp0";
inline constexpr std::string_view kIpxTemp = ".ip$";
}  // namespace ext

inline constexpr std::size_t kIdxRecordSize = 32;
inline constexpr std::size_t kKifRecordSize = 512;
inline constexpr std::size_t kIpxRecordSize = 256;
inline constexpr std::size_t kOldIpxRecordSize = 192;
inline constexpr std::size_t kKpfRecordSize = 2048;
inline constexpr std::size_t kCommentFileRecordSize = 8192;

// The file of the set with extension `extension` (".kif"). An existing file whose
// extension differs only in case is returned as found; otherwise the extension takes
// the case of the given path's own extension (".KIF" beside "X.IDX").
std::string SiblingPath(const std::string& databasePath, std::string_view extension);

bool FileExists(const std::string& path);

// Makes `bytes` the whole content of `path`: written into a file beside it, put on
// disk, then renamed over the original, so a failure leaves the original as it was.
bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);
// Renames `from` over `to` (replacing it). False, with `from` left in place, on failure.
bool RenameOver(const std::string& from, const std::string& to);
// Removes the file if it exists; false only when it exists and could not be removed.
bool RemoveFile(const std::string& path);
// Puts the renames and removals in the folder of `path` on disk.
void SyncFolderOf(const std::string& path);

// One open file read and written in whole records at byte offsets (64-bit: a .kpf of a
// million games is 2 GB). Reads and writes go straight to the system (pread / pwrite):
// there is no buffer of our own, so several RecordFiles on one file always agree and a
// write is visible to every reader as soon as it returns.
class RecordFile {
 public:
  enum class Access { kRead, kReadWrite };

  // An existing regular file; nullopt when it is missing or cannot be opened with that
  // access.
  static std::optional<RecordFile> Open(const std::string& path, Access access);
  // A new empty file, replacing any file of that name.
  static std::optional<RecordFile> Create(const std::string& path);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  const std::string& Path() const { return path_; }
  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const;
  std::uint64_t RecordCount(std::size_t recordSize) const { return Size() / recordSize; }
  // Reads at most bytes.size() bytes; returns how many were read.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes);
  // True only when every byte was written.
  bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Nothing is held back in memory; kept so that callers can say where a write ends.
  bool Flush() { return IsOpen(); }
  // Asks the system to put the data on disk (before a rename into place).
  bool Sync();
  // Cuts (or extends with zeros) the file to `size` bytes.
  bool Resize(std::uint64_t size);
  bool Close();

 private:
  RecordFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  friend class FileMapping;
  int fd_ = -1;
  std::string path_;
};

// The whole of an open file mapped for reading, so that records can be copied in any
// order without a system call each. The file must not shrink while it is mapped.
class FileMapping {
 public:
  // nullopt when the file is empty or cannot be mapped.
  static std::optional<FileMapping> Map(const RecordFile& file);
  FileMapping(FileMapping&& other) noexcept;
  FileMapping& operator=(FileMapping&& other) noexcept;
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;
  ~FileMapping();

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  FileMapping(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace sorvi
