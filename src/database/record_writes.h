// Record writes that can be taken back: each write first keeps the bytes and the file
// size it is about to change, so a store that fails half-way leaves every file as it
// found it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "database/database_files.h"

namespace sorvi {

class RecordWrites {
 public:
  bool Write(RecordFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Puts back, newest first, what the writes replaced.
  void RollBack();

 private:
  struct Saved {
    RecordFile* file;
    std::uint64_t sizeBefore;
    std::uint64_t offset;
    std::vector<std::uint8_t> old;
  };
  std::vector<Saved> saved_;
};

}  // namespace sorvi
