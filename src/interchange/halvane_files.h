// The files of a Halvane game collection and their fixed records.
//
// A collection is a folder F holding kifu.kif, kifu.dat and kaisetu.dat, with
// Ksname.dat and Senkei.dat in the folder above F; names are matched ignoring case.
// Numbers are little-endian, text Shift-JIS.
//
// kifu.dat, 34 bytes per game (record k - 1 = game k):
//   0 4 unused | 4 u16 sente player | 6 u16 gote player | 8 u16 tournament |
//   10 2 unused | 12 u16 opening | 14 i32 date yyyymmdd | 18 u16 result |
//   20 10 unused | 30 4 key of the end-of-game comment (0 = none)
// kifu.kif, 3616 bytes per game: 4 unused, then 301 entries of 12 bytes:
//   0 i16 destination (rank * 10 + file, negated when promoting; 0 ends the list) |
//   2 i16 origin (rank * 10 + file, or the dropped piece 1 玉 .. 8 歩) |
//   4 4 unused | 8 4 comment key (0 = none)
// Ksname.dat, 63 bytes per player: name in 30 bytes from offset 3.
// Senkei.dat, 32 bytes per opening: name in 30 bytes from offset 2.
// kaisetu.dat, 256 bytes per comment: key at 0, text (at most 248 bytes) from 8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorvi {

inline constexpr std::size_t kHalvaneHeaderSize = 34;
inline constexpr std::size_t kHalvaneMoveRecordSize = 3616;
inline constexpr std::size_t kHalvaneMoveEntrySize = 12;
inline constexpr int kHalvaneMaxMoves = 301;
inline constexpr std::size_t kHalvanePlayerRecordSize = 63;
inline constexpr std::size_t kHalvaneOpeningRecordSize = 32;
inline constexpr std::size_t kHalvaneCommentRecordSize = 256;
static_assert(4 + kHalvaneMaxMoves * kHalvaneMoveEntrySize == kHalvaneMoveRecordSize);

struct HalvaneHeaderRecord {
  std::uint16_t sentePlayer = 0;
  std::uint16_t gotePlayer = 0;
  std::uint16_t tournament = 0;
  std::uint16_t opening = 0;
  std::int32_t date = 0;
  std::uint16_t result = 0;
  std::uint32_t endCommentKey = 0;
};

struct HalvaneMoveEntry {
  std::int16_t destination = 0;
  std::int16_t origin = 0;
  std::uint32_t commentKey = 0;
};

using HalvaneMoveRecord = std::array<HalvaneMoveEntry, kHalvaneMaxMoves>;

HalvaneHeaderRecord ParseHalvaneHeader(std::span<const std::uint8_t, kHalvaneHeaderSize> bytes);
HalvaneMoveRecord ParseHalvaneMoveRecord(
    std::span<const std::uint8_t, kHalvaneMoveRecordSize> bytes);

struct HalvanePaths {
  std::string kifuKif;
  std::string kifuDat;
  std::string kaisetuDat;
  std::string players;   // Ksname.dat above
  std::string openings;  // Senkei.dat above
};

// The five files of the collection whose kifu.kif is given; nullopt when one is missing.
std::optional<HalvanePaths> FindHalvaneFiles(const std::string& kifuKifPath);

// The number of whole 34-byte records of kifu.dat; 0 when it cannot be read.
std::uint64_t HalvaneGameCount(const std::string& kifuDatPath);

// The release date (year, month, day) of each edition 1..6.
struct HalvaneReleaseDate {
  int year;
  int month;
  int day;
};
inline constexpr std::array<HalvaneReleaseDate, 6> kHalvaneReleaseDates = {{
    {1996, 12, 20},
    {1997, 12, 19},
    {1998, 12, 18},
    {1999, 12, 17},
    {2000, 12, 15},
    {2001, 12, 14},
}};

// 1..6 when kifu.kif was last modified (local date) on that edition's release date,
// else (also when it cannot be examined) 7.
int HalvaneEdition(const std::string& kifuKifPath);

// What the games of a collection refer to, loaded once.
struct HalvaneCollection {
  int edition = 7;
  std::vector<std::string> players;                         // player number n at n - 1
  std::vector<std::string> openings;                        // opening number n at n - 1
  std::unordered_map<std::uint32_t, std::string> comments;  // first record of each key
};

// Name files that cannot be read give empty lists: every name then stays empty.
HalvaneCollection LoadHalvaneCollection(const HalvanePaths& paths);

// The record texts: up to the first NUL, trimmed.
std::vector<std::string> ParseHalvaneNames(std::span<const std::uint8_t> bytes,
                                           std::size_t recordSize, std::size_t offset);
std::unordered_map<std::uint32_t, std::string> ParseHalvaneComments(
    std::span<const std::uint8_t> bytes);

}  // namespace sorvi
