#include "database/database_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/types.h>
#include <unistd.h>
#endif

namespace sorvi {

namespace fs = std::filesystem;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsUpperExtension(std::string_view extension) {
  bool anyUpper = false;
  for (char c : extension) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    anyUpper = anyUpper || std::isupper(static_cast<unsigned char>(c));
  }
  return anyUpper;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

std::string SiblingPath(const std::string& databasePath, std::string_view extension) {
  const fs::path given(databasePath);
  const std::string ownExtension = given.extension().string();
  const std::string stem = given.stem().string();
  const fs::path base = given.parent_path() / stem;
  const std::string lower = base.string() + std::string(extension);
  const std::string upper = base.string() + Upper(extension);
  const std::string preferred = IsUpperExtension(ownExtension) ? upper : lower;
  // The usual cases cost one or two lookups; the folder is scanned only for mixed case.
  if (FileExists(preferred)) return preferred;
  const std::string other = preferred == lower ? upper : lower;
  if (FileExists(other)) return other;
  std::error_code ec;
  const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (name.stem().string() == stem && EqualsIgnoringCase(name.extension().string(), extension)) {
      return (given.parent_path() / name).string();
    }
  }
  return preferred;
}

std::optional<RecordFile> RecordFile::Open(const std::string& path, Access access) {
  if (!FileExists(path)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), access == Access::kRead ? "rb" : "r+b");
  if (file == nullptr) return std::nullopt;
  return RecordFile(file, path);
}

std::optional<RecordFile> RecordFile::Create(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  if (file == nullptr) return std::nullopt;
  return RecordFile(file, path);
}

bool RecordFile::Seek(std::uint64_t offset) {
  if (!file_) return false;
#ifdef _WIN32
  return _fseeki64(file_.get(), static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

std::uint64_t RecordFile::Size() {
  if (!file_) return 0;
#ifdef _WIN32
  if (_fseeki64(file_.get(), 0, SEEK_END) != 0) return 0;
  const long long end = _ftelli64(file_.get());
#else
  if (fseeko(file_.get(), 0, SEEK_END) != 0) return 0;
  const off_t end = ftello(file_.get());
#endif
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::size_t RecordFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) {
  if (!Seek(offset)) return 0;
  return std::fread(bytes.data(), 1, bytes.size(), file_.get());
}

bool RecordFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (!Seek(offset)) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
}

bool RecordFile::Flush() { return file_ && std::fflush(file_.get()) == 0; }

bool RecordFile::Sync() {
  if (!Flush()) return false;
#ifdef _WIN32
  return _commit(_fileno(file_.get())) == 0;
#else
  return fsync(fileno(file_.get())) == 0;
#endif
}

bool RecordFile::Resize(std::uint64_t size) {
  if (!Flush()) return false;
#ifdef _WIN32
  return _chsize_s(_fileno(file_.get()), static_cast<long long>(size)) == 0;
#else
  return ftruncate(fileno(file_.get()), static_cast<off_t>(size)) == 0;
#endif
}

bool RecordFile::Close() {
  if (!file_) return true;
  const bool ok = std::fclose(file_.release()) == 0;
  return ok;
}

bool RenameOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(fs::path(from), fs::path(to), ec);
  return !ec;
}

bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temp = path + ".new";
  std::optional<RecordFile> file = RecordFile::Create(temp);
  if (!file) return false;
  const bool written = (bytes.empty() || file->WriteAt(0, bytes)) && file->Sync();
  if (!file->Close() || !written || !RenameOver(temp, path)) {
    std::error_code ec;
    fs::remove(fs::path(temp), ec);
    return false;
  }
  return true;
}

}  // namespace sorvi
