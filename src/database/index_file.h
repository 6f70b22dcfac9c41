// The whole .idx in memory: its header and every game's IndexRecord. A million games
// take 32 MB; the rebuilds and the duplicate walk need them all at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/index_record.h"

namespace sorvi {

struct IndexFile {
  IndexHeader header;
  std::vector<IndexRecord> records;  // game n is records[n - 1]
};

// Reads records 1 to the end of the file (the file, not the header count, says how many
// games there are). nullopt when the file is missing, shorter than its header or cannot
// be read whole.
std::optional<IndexFile> ReadIndexFile(const std::string& idxPath);

}  // namespace sorvi
