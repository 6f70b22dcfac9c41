// The position index kept beside a database (its name with the extension .psi): for
// every game, every position of its first 60 moves (at its first visit) with the move
// played there, sorted by position key, so that the next-move table of any position is
// read in one place instead of replaying every game.
//
// File layout (little-endian):
//   header, 128 bytes:
//     0  "SVPS"            4  u32 version
//     8  3 x file stamp of .idx, .kif, .kf2 (24 bytes each: u64 size, i64 modification
//        time in ns, u64 file serial number; all zero for a missing .kf2)
//    80  u32 games   84 u32 ply limit   88 u32 bucket bits B   92 u32 reserved
//    96  u64 entries  104..127 zero
//   directory: 2^B + 1 u32, the first entry of each bucket (top B bits of the key)
//   entries: 6 bytes each, sorted by key then game, as a 48-bit number:
//     bits 0-19 game number, 20 the game ends at the position, 21-35 the move,
//     36 several positions share this entry's bucket and fragment, 37-47 the fragment
//     (the 11 key bits after the bucket's)
// A position's entries are those of its bucket and fragment. The index is believed only
// when its stamps equal the database's files as they are now; a query replays one of
// the games it names to see that the position is really there.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "explorer/next_moves.h"

namespace sorvi {

inline constexpr char kPositionIndexExtension[] = ".psi";
inline constexpr int kIndexedPlies = kDefaultExplorerPlies;
// Game numbers are 20 bits wide in an entry.
inline constexpr std::int64_t kMostIndexedGames = (1 << 20) - 1;

std::string PositionIndexPath(const std::string& idxPath);

// Builds the index and writes it beside the database (written beside and renamed, so a
// failed build leaves the old file). `progress` gets 0..100. False when the database
// cannot be read, holds more games than kMostIndexedGames, the build was cancelled or
// the file could not be written.
bool BuildPositionIndex(const std::string& idxPath, const std::atomic<bool>* cancel = nullptr,
                        const std::function<void(int percent)>& progress = {});

class PositionIndex {
 public:
  // nullopt when the file is missing, damaged, of another version, or was not made
  // from the database's files as they are now.
  static std::optional<PositionIndex> Open(const std::string& idxPath);
  PositionIndex(PositionIndex&&) noexcept;
  PositionIndex& operator=(PositionIndex&&) noexcept;
  ~PositionIndex();

  // False once the database's files have changed since the index was made.
  bool Current() const;
  std::int64_t Entries() const;

  // The table for the query; nullopt when the index cannot answer it (another ply
  // limit, positions the index cannot tell apart, a file that cannot be read): the
  // caller scans instead. Lines from the index carry no found slots.
  std::optional<NextMoveTable> Query(const ExplorerQuery& query) const;

 private:
  struct Data;
  explicit PositionIndex(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

}  // namespace sorvi
