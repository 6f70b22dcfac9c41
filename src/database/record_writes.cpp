/*
 * Write records each file's size and the bytes it is about to overwrite before writing; RollBack
 * walks those records newest first, putting the bytes back and then resizing the file.
 */
#include "database/record_writes.h"

#include <algorithm>

namespace sorvi {

bool RecordWrites::Write(RecordFile& file, std::uint64_t offset,
                         std::span<const std::uint8_t> bytes) {
  Saved saved{&file, file.Size(), offset, {}};
  if (offset < saved.sizeBefore) {
    saved.old.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), saved.sizeBefore - offset)));
    // Keeps only what ReadAt actually returned.
    saved.old.resize(file.ReadAt(offset, saved.old));
  }
  saved_.push_back(std::move(saved));
  return file.WriteAt(offset, bytes);
}

void RecordWrites::RollBack() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (!it->old.empty()) it->file->WriteAt(it->offset, it->old);
    it->file->Resize(it->sizeBefore);
  }
  saved_.clear();
}

}  // namespace sorvi
