/*
 * Implements the file-set helpers on POSIX. SiblingPath finds a set member whatever the case of
 * its extension. RecordFile wraps a descriptor with positional reads and writes, and FileMapping
 * maps a whole RecordFile read-only. ReplaceFileContents, RenameOver, RemoveFile and SyncFolderOf
 * carry out the write-beside-then-rename pattern. Each change to the disk (create, write, sync,
 * resize, rename, remove) first asks file_faults, so a refusal there shows up as an ordinary
 * failure of the call, or as a skipped sync in SyncFolderOf. RecordFile and FileMapping are
 * move-only owners: a moved-from object holds -1 or null, and its destructor then does nothing.
 */
#include "database/database_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "database/file_faults.h"
#include "model/path_case.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// True only for an extension with at least one upper-case letter and no lower-case one: ".IDX" and
// ".ID1" pass, while ".Idx" and ".123" do not.
bool IsUpperExtension(std::string_view extension) {
  bool anyUpper = false;
  for (char c : extension) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    anyUpper = anyUpper || std::isupper(static_cast<unsigned char>(c));
  }
  return anyUpper;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

// For "/d/GAMES.IDX" and ".kif" it tries "/d/GAMES.KIF", then "/d/GAMES.kif", then scans for a
// name such as "GAMES.Kif". When none exists it returns "/d/GAMES.KIF" so the file can be created
// under that name.
std::string SiblingPath(const std::string& databasePath, std::string_view extension) {
  const fs::path given(databasePath);
  const std::string ownExtension = given.extension().string();
  const std::string stem = given.stem().string();
  const fs::path base = given.parent_path() / stem;
  const std::string lower = base.string() + std::string(extension);
  const std::string upper = base.string() + UpperPathCase(extension);
  const std::string preferred = IsUpperExtension(ownExtension) ? upper : lower;
  // The usual cases cost one or two lookups; the folder is scanned only for mixed case.
  if (FileExists(preferred)) return preferred;
  const std::string other = preferred == lower ? upper : lower;
  if (FileExists(other)) return other;
  std::error_code ec;
  const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
  // The stem must match exactly; only the extension is compared loosely. A directory error ends
  // the scan silently and the preferred name is returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (name.stem().string() == stem &&
        EqualsIgnoringPathCase(name.extension().string(), extension)) {
      // Built from the given parent rather than `folder`, so a bare name stays relative without a
      // "./" prefix.
      return (given.parent_path() / name).string();
    }
  }
  return preferred;
}

namespace {

// An open descriptor of a regular file; -1 when it cannot be opened or is no file.
int OpenRegular(const std::string& path, int flags) {
  // O_CLOEXEC keeps the descriptor out of child processes; mode 0666, less the umask, matters only
  // when O_CREAT makes a new file.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat info {};
  // open alone can succeed on a directory or device; fstat rejects anything that is not a regular
  // file.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<RecordFile> RecordFile::Open(const std::string& path, Access access) {
  const int fd = OpenRegular(path, access == Access::kRead ? O_RDONLY : O_RDWR);
  if (fd < 0) return std::nullopt;
  return RecordFile(fd, path);
}

std::optional<RecordFile> RecordFile::Create(const std::string& path) {
  // O_TRUNC empties an existing file at once, so Create suits temporaries and files meant to be
  // replaced.
  if (!file_faults::Allowed(file_faults::Change::kCreate)) return std::nullopt;
  const int fd = OpenRegular(path, O_RDWR | O_CREAT | O_TRUNC);
  if (fd < 0) return std::nullopt;
  return RecordFile(fd, path);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    // Closing the own descriptor first keeps an assignment over an open file from leaking it.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

RecordFile::~RecordFile() { Close(); }

std::uint64_t RecordFile::Size() const {
  struct stat info {};
  // A closed file or a failed fstat reports 0, and RecordCount is then 0 as well.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t RecordFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    // pread leaves the file offset alone, so reads at different places never disturb one another.
    const ssize_t got =
        ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    // A call interrupted by a signal is retried; end of file or any other error ends the loop with
    // a short count.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool RecordFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  // file_faults may allow fewer bytes than asked; only those are written, and the final check then
  // reports false with a partial write left on disk.
  const std::size_t writable = file_faults::WritableBytes(bytes.size());
  std::size_t done = 0;
  while (fd_ >= 0 && done < writable) {
    const ssize_t put =
        ::pwrite(fd_, bytes.data() + done, writable - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    // Zero bytes written counts as failure, which keeps the loop from spinning.
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return fd_ >= 0 && writable == bytes.size();
}

bool RecordFile::Sync() {
  return fd_ >= 0 && file_faults::Allowed(file_faults::Change::kSync) && ::fsync(fd_) == 0;
}

bool RecordFile::Resize(std::uint64_t size) {
  return fd_ >= 0 && file_faults::Allowed(file_faults::Change::kResize) &&
         ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool RecordFile::Close() {
  if (fd_ < 0) return true;
  // The descriptor is marked closed before close returns, so a failed close is never retried by
  // the destructor.
  return ::close(std::exchange(fd_, -1)) == 0;
}

std::optional<FileMapping> FileMapping::Map(const RecordFile& file) {
  const std::uint64_t size = file.Size();
  // A zero-length mmap is invalid and a size past SIZE_MAX cannot be addressed; both give nullopt,
  // so callers read through the file instead.
  if (size == 0 || size > SIZE_MAX) return std::nullopt;
  // A shared read-only mapping sees what writes to the file put there; under POSIX it stays valid
  // after the descriptor is closed.
  void* data = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, file.fd_, 0);
  if (data == MAP_FAILED) return std::nullopt;
  return FileMapping(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
}

FileMapping::FileMapping(FileMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    // The current mapping is released before this object takes over another.
    if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

FileMapping::~FileMapping() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool RenameOver(const std::string& from, const std::string& to) {
  if (!file_faults::Allowed(file_faults::Change::kRename)) return false;
  std::error_code ec;
  // On POSIX, rename replaces an existing file at `to` in one step.
  fs::rename(fs::path(from), fs::path(to), ec);
  return !ec;
}

bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  // The temporary sits in the same folder, so the rename never crosses file systems. Empty `bytes`
  // still creates, syncs and renames an empty file.
  const std::string temp = path + ".new";
  std::optional<RecordFile> file = RecordFile::Create(temp);
  if (!file) return false;
  const bool written = (bytes.empty() || file->WriteAt(0, bytes)) && file->Sync();
  // Close runs even after a failed write; on any failure the temporary goes and the original is
  // untouched.
  if (!file->Close() || !written || !RenameOver(temp, path)) {
    RemoveFile(temp);
    return false;
  }
  return true;
}

bool RemoveFile(const std::string& path) {
  if (!file_faults::Allowed(file_faults::Change::kRemove)) return false;
  std::error_code ec;
  // With an error_code, removing a file that does not exist reports no error, so an absent file
  // counts as success.
  fs::remove(fs::path(path), ec);
  return !ec;
}

void SyncFolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // Syncing the folder itself is what puts its renames and removals on disk; errors here are
  // ignored.
  if (!file_faults::Allowed(file_faults::Change::kSync)) return;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace sorvi
