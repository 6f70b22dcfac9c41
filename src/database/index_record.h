// The 32-byte records of the .idx file: the header (record 0) and one IndexRecord per
// game (record n = game n). Both database kinds share this file.
//
// IndexHeader (record 0):
//   offset  width  field
//   0       u16    game count, low 16 bits
//   2       u16    game count, high 16 bits
//   4       28     zero on creation; kept whenever the count is rewritten
//
// IndexRecord (record n), sixteen little-endian u16 words:
//   0 sente player  2 gote player  4 tournament  6 game in match  8 year  10 month
//   12 day  14 opening  16 result 0..8  18 reserved  20 handicap index 0..14
//   22 tournament sub-code  24..29 reserved  30 ChainNumber (0 = no overflow)
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/game_list_entry.h"

namespace sorvi {

struct IndexHeader {
  std::uint16_t countLow = 0;
  std::uint16_t countHigh = 0;
  std::array<std::uint8_t, 28> rest{};
};
static_assert(sizeof(IndexHeader) == 32);

struct IndexRecord {
  std::uint16_t sentePlayer = 0;
  std::uint16_t gotePlayer = 0;
  std::uint16_t tournament = 0;
  std::uint16_t gameInMatch = 0;
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::uint16_t opening = 0;
  std::uint16_t result = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t handicap = 0;
  std::uint16_t subTournament = 0;
  std::array<std::uint16_t, 3> reserved2{};
  std::uint16_t chainNumber = 0;

  bool operator==(const IndexRecord&) const = default;
};
static_assert(sizeof(IndexRecord) == 32);

using IndexBytes = std::array<std::uint8_t, 32>;

IndexHeader ParseIndexHeader(std::span<const std::uint8_t, 32> bytes);
IndexBytes SerializeIndexHeader(const IndexHeader& header);
IndexRecord ParseIndexRecord(std::span<const std::uint8_t, 32> bytes);
IndexBytes SerializeIndexRecord(const IndexRecord& record);

// The game count that the header states for an .idx of `recordCount` records: when
// the file holds exactly low + 1 records the high word is ignored (old files left
// garbage there).
std::int64_t HeaderGameCount(const IndexHeader& header, std::uint64_t recordCount);
void SetHeaderGameCount(IndexHeader& header, std::uint32_t count);

// A word too large for its list field lists as 0 instead of failing the whole load.
GameListEntry MakeGameListEntry(const IndexRecord& record, std::int32_t gameNumber,
                                std::int16_t matchedPly);

}  // namespace sorvi
