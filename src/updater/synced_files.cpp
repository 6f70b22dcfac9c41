/*
 * Carries out each disk step of an update through POSIX calls, flushing data with fsync before it
 * reports success, and first asks the fault hook whether the step may go ahead. Descriptor closes
 * a file descriptor when it leaves scope, unless Close already took it. WriteAll loops over
 * partial writes. Replace writes a .tmp file beside the target, syncs it, renames it over the
 * target and then syncs the folder, so the target changes in a single rename.
 */
#include "updater/synced_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace sorvi::update {

namespace fs = std::filesystem;

namespace {

// Owns one descriptor; a negative value means none, so a failed open can be held without anything
// being closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closing can report a write that failed late; it must count.
  bool Close() {
    // Clearing fd_ before close keeps the destructor from closing the same number again, even when
    // close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Retries after EINTR and carries on after short writes; a write of zero bytes counts as a
// failure, so the loop cannot spin forever.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

// Without a hook every step goes ahead. kCrash throws UpdateCrash, so a test can stop a run
// between two steps as if the process had died. The final return covers a hook value outside the
// three cases.
bool SyncedFiles::Allowed() {
  if (!fault_) return true;
  switch (fault_()) {
    case FaultAction::kGo:
      return true;
    case FaultAction::kFail:
      return false;
    case FaultAction::kCrash:
      throw UpdateCrash{};
  }
  return true;
}

bool SyncedFiles::Copy(const fs::path& from, const fs::path& to) {
  if (!Allowed()) return false;
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // The mode is read from the open descriptor, so the copy gets the permissions of the file that
  // was actually read.
  if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0) return false;
  // Created 0600, so the partly written copy is not open to others; the source's permission bits
  // are applied only at the end.
  Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (out.Get() < 0) return false;
  std::array<char, 1 << 16> buffer;
  while (true) {
    const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    if (!WriteAll(out.Get(), buffer.data(), static_cast<std::size_t>(got))) return false;
  }
  // The mode is set before fsync so that both the data and the permissions reach the disk; Close
  // is checked because close can report a late write error.
  return ::fchmod(out.Get(), info.st_mode & 07777) == 0 && ::fsync(out.Get()) == 0 && out.Close();
}

bool SyncedFiles::Replace(const fs::path& path, const std::string& text) {
  if (!Allowed()) return false;
  // The temporary file sits in the same folder, so the rename below stays within one file system.
  const fs::path beside = fs::path(path) += ".tmp";
  {
    Descriptor out(::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.Get() < 0 || !WriteAll(out.Get(), text.data(), text.size()) ||
        ::fsync(out.Get()) != 0 || !out.Close()) {
      // On any failure the partial temporary file is removed, so no stray .tmp file is left
      // behind.
      std::error_code ec;
      fs::remove(beside, ec);
      return false;
    }
  }
  // SyncFolder makes the rename durable; Rename and SyncFolder each ask the hook again, so a test
  // can fail a run between them.
  return Rename(beside, path) && SyncFolder(path.parent_path());
}

bool SyncedFiles::Rename(const fs::path& from, const fs::path& to) {
  if (!Allowed()) return false;
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool SyncedFiles::Remove(const fs::path& path) {
  if (!Allowed()) return false;
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

bool SyncedFiles::CreateFolder(const fs::path& folder) {
  if (!Allowed()) return false;
  std::error_code ec;
  // create_directory also returns false when the folder already exists, so an existing folder
  // counts as a failure here.
  return fs::create_directory(folder, ec) && !ec;
}

bool SyncedFiles::SyncFolder(const fs::path& folder) {
  if (!Allowed()) return false;
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // fsync on a directory descriptor flushes its entries, including names that rename changed.
  return dir.Get() >= 0 && ::fsync(dir.Get()) == 0;
}

}  // namespace sorvi::update
