/*
 * Walks every comment reference that a CommentUseSource yields, checks each one against the
 * allocation bitmap of the comment file it names and against the references already met, and
 * writes what it finds into two CRLF text files. KpfCommentUses is one such source and decodes the
 * .kpf records directly. Bitmaps reads each file's bitmap on first use and keeps it for the rest
 * of the check, so every later reference to that file costs one bit test. A flat table of one flag
 * per (file, number) is filled in visiting order, so the second and later references to a number
 * are the ones reported as duplicates.
 */
#include "database/comment_check.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "database/comment_io.h"
#include "database/database_files.h"

namespace sorvi {
namespace {

constexpr std::size_t kKpfEntrySize = 8;
// Each move entry is 8 bytes, so one record holds 256 entries; the assertion ties the decoding
// loop in KpfCommentUses to that layout.
constexpr std::size_t kKpfEntriesPerRecord = kKpfRecordSize / kKpfEntrySize;
static_assert(kKpfEntriesPerRecord == 256);

using Bitmap = std::array<std::uint8_t, kCommentRecordSize>;

// The allocation bitmaps, read on first use; a missing or unreadable file counts as
// having every number free, so each of its references is reported.
class Bitmaps {
 public:
  explicit Bitmaps(const std::string& database) : database_(database) {}

  // An out-of-range reference returns false before any file is touched, so it is reported as an
  // error just like a reference to a free number. Example: number 10 gives index 9, byte 1, mask
  // 0x80 >> 1 = 0x40.
  bool InUse(CommentRef ref) {
    if (ref.file < 0 || ref.file >= kCommentFileCount || ref.number < 1 ||
        ref.number > kMaxCommentNumber) {
      return false;
    }
    auto& bitmap = bitmaps_[static_cast<std::size_t>(ref.file)];
    if (!bitmap) {
      bitmap.emplace();
      auto file =
          CommentRecordFile::Open(CommentFilePath(database_, ref.file), kCommentRecordSize, false);
      // A failed open or read leaves this file's bitmap all zero for the rest of the check; it is
      // not retried on the next reference.
      if (!file || !file->Read(0, *bitmap)) bitmap->fill(0);
    }
    const auto index = static_cast<std::size_t>(ref.number - 1);
    return ((*bitmap)[index / 8] & (0x80u >> (index % 8))) != 0;
  }

 private:
  std::string database_;
  // One bitmap per comment file, indexed by file number, and empty until that file is first
  // referenced.
  std::array<std::optional<Bitmap>, kCommentFileCount> bitmaps_;
};

// "棋譜=007,手数=012,Ｎｏ=33": three-digit fields that widen for larger numbers.
std::string Fields(const CommentUse& use) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%03d", use.game);
  std::string text = std::string("棋譜=") + numbers;
  // The move field prints entry + 1, so entry 0 prints 001; game and move are zero-padded to three
  // digits, but the comment number is not padded.
  std::snprintf(numbers, sizeof numbers, "%03d", use.entry + 1);
  text += std::string(",手数=") + numbers;
  return text + ",Ｎｏ=" + std::to_string(use.ref.number);
}

bool WriteText(const std::string& path, const std::string& text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return ReplaceFileContents(path, std::span(bytes, text.size()));
}

}  // namespace

// The source captures the database path by value and opens the .kpf on every run, so it can be
// called more than once.
CommentUseSource KpfCommentUses(const std::string& database) {
  return [database](const CommentUseVisitor& visit) {
    auto file = CommentRecordFile::Open(SiblingPath(database, ".kpf"), kKpfRecordSize, false);
    if (!file) return false;
    std::array<std::uint8_t, kKpfRecordSize> record;
    // Record g holds game g + 1. A failed read ends the walk with false, after the visitor has
    // already seen the earlier games.
    for (std::uint64_t g = 0; g < file->RecordCount(); ++g) {
      if (!file->Read(g, record)) return false;
      for (std::size_t e = 0; e < kKpfEntriesPerRecord; ++e) {
        const std::uint8_t* entry = record.data() + e * kKpfEntrySize;
        // The little-endian number sits in bytes 4..5: bytes 0x2C 0x01 give 0x012C = 300. A value
        // of 0 means the entry has no comment.
        const int number = entry[4] | (entry[5] << 8);
        if (number == 0) continue;
        // Only the low four bits of byte 3 are used, so the file number is always in 0..15.
        visit({static_cast<int>(g + 1), static_cast<int>(e), {entry[3] & 0x0F, number}});
      }
    }
    return true;
  };
}

// Both output files are written even when the source fails partway, holding what was gathered up
// to that point.
CommentCheckResult CheckCommentIndex(const std::string& database, const std::string& outputFolder,
                                     const CommentUseSource& uses, UserMessages& messages) {
  CommentCheckResult result;
  Bitmaps bitmaps(database);
  // One flag for each file and number, with number 0 left unused so that a number indexes its flag
  // directly: 16 * 65536 flags.
  std::vector<bool> met(static_cast<std::size_t>(kCommentFileCount) * (kMaxCommentNumber + 1));
  std::string errors;
  std::string index;
  const bool read = uses([&](const CommentUse& use) {
    if (use.ref.number == 0) return;
    ++result.uses;
    const std::string fields = Fields(use);
    if (!bitmaps.InUse(use.ref)) {
      errors += "Comment Idx Error!     --- " + fields + "\r\n";
      ++result.errors;
    }
    // Out-of-range references were reported above; they index nothing here.
    if (use.ref.file >= 0 && use.ref.file < kCommentFileCount && use.ref.number > 0 &&
        use.ref.number <= kMaxCommentNumber) {
      const auto key = static_cast<std::size_t>(use.ref.file) * (kMaxCommentNumber + 1) +
                       static_cast<std::size_t>(use.ref.number);
      // The first reference to a number only sets its flag, so a number used three times gives two
      // duplicate lines.
      if (met[key]) {
        errors += "Comment Idx Duplicate! --- " + fields + "\r\n";
        ++result.duplicates;
      }
      met[key] = true;
    }
    // Every counted reference goes into the index, including those already reported as errors or
    // duplicates.
    index += "Comment --- " + fields + "\r\n";
  });
  const std::string errPath = (std::filesystem::path(outputFolder) / "ComErr.txt").string();
  const std::string idxPath = (std::filesystem::path(outputFolder) / "ComIdx.txt").string();
  const bool errWritten = WriteText(errPath, errors);
  // The index file is written only when the error file was, so written is false if either write
  // failed.
  result.written = errWritten && WriteText(idxPath, index);
  if (!read || !result.written) {
    // A read failure takes precedence and the warning names the database; otherwise it names
    // whichever output file could not be written.
    const std::string& failed = !read ? database : (errWritten ? idxPath : errPath);
    messages.Show(MessageKind::kWarning, "\rComment Check Error!\r\r" + failed);
    return result;
  }
  messages.Show(MessageKind::kInformation, "Comment Check Finished.");
  return result;
}

}  // namespace sorvi
