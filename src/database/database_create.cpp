#include <array>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/index_record.h"

namespace sorvi {

bool CreatePlainFiles(const std::string& idxPath) {
  const IndexBytes header = SerializeIndexHeader(IndexHeader{});
  return ReplaceFileContents(idxPath, header) &&
         ReplaceFileContents(SiblingPath(idxPath, ext::kKif), {});
}

bool CreatePlusFiles(const std::string& idxPath) {
  // The last byte marks comment number 65,536 as used, so numbers stay within 16 bits.
  std::vector<std::uint8_t> firstCommentFile(kCommentFileRecordSize, 0);
  firstCommentFile.back() = 0x01;
  return ReplaceFileContents(SiblingPath(idxPath, ext::kIpx), {}) &&
         ReplaceFileContents(SiblingPath(idxPath, ext::kKpf), {}) &&
         ReplaceFileContents(SiblingPath(idxPath, ext::kCp0), firstCommentFile);
}

}  // namespace sorvi
