/*
 * Reads and rewrites single records of the .ipx beside a database, with game n at byte offset (n -
 * 1) × kIpxRecordSize. Each call opens the file afresh, so no state is shared between calls.
 * SetGameComment and SetEndingTime go through ModifyStored: it reads one record, parses it, lets a
 * callback change some fields, then serializes the record back in the same place. Read failures
 * show a read error and write failures a write error through UserMessages.
 */
#include "database/plus_index_file.h"

#include <functional>

#include "database/database_files.h"
#include "database/file_messages.h"

namespace sorvi {

namespace {

// Changes stored record n in place; only records that exist are touched.
bool ModifyStored(const std::string& idxPath, std::int32_t n, UserMessages& messages,
                  const std::function<void(PlusIndexRecord&)>& change) {
  const std::string path = SiblingPath(idxPath, ext::kIpx);
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kReadWrite);
  if (!file) {
    ShowReadError(messages, path);
    return false;
  }
  // An out-of-range n returns false without any message. With 10 records, n = 11 is refused here,
  // although WritePlusIndexRecord would append it.
  if (n <= 0 || static_cast<std::uint64_t>(n) > file->RecordCount(kIpxRecordSize)) return false;
  // Game n lives at record n - 1, so n = 3 gives offset 2 × kIpxRecordSize.
  const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * kIpxRecordSize;
  PlusIndexBytes bytes{};
  // A short read, such as a truncated last record, is reported as a read error, and nothing is
  // written.
  if (file->ReadAt(offset, bytes) != bytes.size()) {
    ShowReadError(messages, path);
    return false;
  }
  PlusIndexRecord record = ParsePlusIndexRecord(bytes);
  change(record);
  // A failed Close is reported the same way as a failed write.
  if (!file->WriteAt(offset, SerializePlusIndexRecord(record)) || !file->Close()) {
    ShowWriteError(messages, path);
    return false;
  }
  return true;
}

}  // namespace

std::optional<PlusIndexRecord> ReadPlusIndexRecord(const std::string& idxPath, std::int32_t n,
                                                   UserMessages& messages) {
  const std::string path = SiblingPath(idxPath, ext::kIpx);
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kRead);
  if (!file) {
    ShowReadError(messages, path);
    return std::nullopt;
  }
  // An out-of-range n is not an error here: the caller gets a default-constructed, all-zero record
  // and no message is shown.
  if (n <= 0 || static_cast<std::uint64_t>(n) > file->RecordCount(kIpxRecordSize)) {
    return PlusIndexRecord{};
  }
  PlusIndexBytes bytes{};
  if (file->ReadAt(static_cast<std::uint64_t>(n - 1) * kIpxRecordSize, bytes) != bytes.size()) {
    ShowReadError(messages, path);
    return std::nullopt;
  }
  return ParsePlusIndexRecord(bytes);
}

bool WritePlusIndexRecord(const std::string& idxPath, std::int32_t n, const PlusIndexRecord& record,
                          UserMessages& messages) {
  const std::string path = SiblingPath(idxPath, ext::kIpx);
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kReadWrite);
  // A record further out would leave a hole of zero records for games that do not exist.
  const bool placeable =
      file && n > 0 && static_cast<std::uint64_t>(n) <= file->RecordCount(kIpxRecordSize) + 1;
  // A failed open also ends here, so it is shown as a write error. Because placeable is false
  // first, the short-circuit never dereferences an empty file. With 10 records, n may be 1 to 11,
  // and 11 appends at offset 10 × kIpxRecordSize.
  if (!placeable ||
      !file->WriteAt(static_cast<std::uint64_t>(n - 1) * kIpxRecordSize,
                     SerializePlusIndexRecord(record)) ||
      !file->Close()) {
    ShowWriteError(messages, path);
    return false;
  }
  return true;
}

bool SetGameComment(const std::string& idxPath, std::int32_t n, GameComment which,
                    std::uint8_t commentFile, std::uint16_t commentNumber, UserMessages& messages) {
  // The lambda captures by reference. It runs inside ModifyStored, before this call returns, and
  // it changes only the chosen file/number pair.
  return ModifyStored(idxPath, n, messages, [&](PlusIndexRecord& r) {
    if (which == GameComment::kStart) {
      r.startCommentFile = commentFile;
      r.startCommentNumber = commentNumber;
    } else {
      r.endCommentFile = commentFile;
      r.endCommentNumber = commentNumber;
    }
  });
}

bool SetEndingTime(const std::string& idxPath, std::int32_t n, std::uint16_t seconds,
                   UserMessages& messages) {
  // Only endingTime changes; every other field is written back as it was read.
  return ModifyStored(idxPath, n, messages, [&](PlusIndexRecord& r) { r.endingTime = seconds; });
}

}  // namespace sorvi
