// The order in which a sort puts the games of a database, and the date-order test of
// the distributed-data merge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/index_record.h"

namespace sorvi {

enum class SortOrder { kAscending = 1, kDescending = 2 };

// The permutation of a sort has this many places; a larger database is not sorted.
inline constexpr std::size_t kMaxSortedGames = 1'000'000;

// year * 10000 + month * 100 + day.
std::int64_t DateNumber(const IndexRecord& record);
// tournament * 5,000,000 + game in match * 500,000 + opening * 500 + result * 50 +
// handicap, in 64 bits (large codes overflow 32).
std::uint64_t TieKey(const IndexRecord& record);

// True when a (the lower place) and b (the higher place) must be exchanged: by date in
// the order's direction, then by sente, gote and TieKey ascending.
bool MustExchange(const IndexRecord& a, const IndexRecord& b, SortOrder order);

// The result of the Shell sort that halves its gap from n / 2, exchanging records j
// and j + g while MustExchange holds: place k (0-based) gets game result[k] (1-based).
// Each pass of that sort is an insertion sort of every chain of places g apart, that
// is a stable sort of each chain, which is how it is computed here; so records that
// compare equal end up exactly where the procedure leaves them.
std::vector<std::int32_t> SortPermutation(const std::vector<IndexRecord>& records, SortOrder order);

struct DateRun {
  bool descending = true;      // no date is greater than a smaller one before it
  std::int64_t firstDate = 0;  // of game 1
  std::int64_t smallestDate = 0;
};

// Reads the .idx from game 1 and stops at the first game newer than the smallest date
// before it. nullopt when the .idx cannot be read.
std::optional<DateRun> DatesDescending(const std::string& idxPath);

}  // namespace sorvi
