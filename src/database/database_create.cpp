#include <array>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/index_record.h"

namespace sorvi {

bool CreatePlainFiles(const std::string& idxPath) {
  // The .idx last: a set cut short by a crash has no index and so is no database.
  const IndexBytes header = SerializeIndexHeader(IndexHeader{});
  return ReplaceFileContents(SiblingPath(idxPath, ext::kKif), {}) &&
         ReplaceFileContents(idxPath, header);
}

bool CreateFirstCommentFile(const std::string& idxPath) {
  // The last byte marks comment number 65,536 as used, so numbers stay within 16 bits.
  std::vector<std::uint8_t> firstCommentFile(kCommentFileRecordSize, 0);
  firstCommentFile.back() = 0x01;
  return ReplaceFileContents(SiblingPath(idxPath, ext::kCp0), firstCommentFile);
}

bool CreatePlusFiles(const std::string& idxPath) {
  return ReplaceFileContents(SiblingPath(idxPath, ext::kIpx), {}) &&
         ReplaceFileContents(SiblingPath(idxPath, ext::kKpf), {}) &&
         CreateFirstCommentFile(idxPath);
}

}  // namespace sorvi
