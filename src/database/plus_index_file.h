// Reading and writing single records of the .ipx (game n = record n - 1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/plus_index_record.h"
#include "model/user_messages.h"

namespace sorvi {

// n <= 0 or beyond the end of the .ipx gives an all-zero record. nullopt (after the
// message "<path> 読込エラー！") when the file cannot be read; callers then go on with a
// zero record.
std::optional<PlusIndexRecord> ReadPlusIndexRecord(const std::string& idxPath, std::int32_t n,
                                                   UserMessages& messages);

// Writes record n - 1; n may be at most one past the last record. On failure shows
// "<path> 書込エラー！" and returns false.
bool WritePlusIndexRecord(const std::string& idxPath, std::int32_t n, const PlusIndexRecord& record,
                          UserMessages& messages);

enum class GameComment { kStart, kEnd };

// Read-modify-write of one stored game's record; nothing is written when the read
// fails or game n has no record.
bool SetGameComment(const std::string& idxPath, std::int32_t n, GameComment which,
                    std::uint8_t commentFile, std::uint16_t commentNumber, UserMessages& messages);
bool SetEndingTime(const std::string& idxPath, std::int32_t n, std::uint16_t seconds,
                   UserMessages& messages);

}  // namespace sorvi
