// The .kif of a database mapped for reading, so that the whole-database searches reach
// any game's first move record (slots 1..256) without a system call each.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "database/database_files.h"
#include "database/database_session.h"

namespace sorvi {

class FirstMoveRecords {
 public:
  // nullopt when the .kif cannot be opened; an empty .kif holds no records.
  static std::optional<FirstMoveRecords> Open(const std::string& idxPath);

  const std::string& Path() const { return path_; }
  // Game n's record; a game beyond the end of the file reads as a record without moves.
  std::span<const std::uint8_t, kKifRecordSize> Record(std::int32_t n) const;

 private:
  FirstMoveRecords(std::string path, std::optional<FileMapping> mapping)
      : path_(std::move(path)), mapping_(std::move(mapping)) {}
  static const std::array<std::uint8_t, kKifRecordSize> kEmpty;
  std::string path_;
  std::optional<FileMapping> mapping_;
};

}  // namespace sorvi
