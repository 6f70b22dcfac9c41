/*
 * Tests SortPermutation: it must match a literal Shell sort exactly, ties included, and order
 * newest first with sente as the next key. The tie key must also not wrap for large tournament
 * codes. LiteralShellSort keeps records in places 1..n and moves each record's original number
 * with it, so its result lists, place by place, which input record ended there.
 */
#include "database/sort_order.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace sorvi {
namespace {

// The sort as the procedure states it: a Shell sort over places 1..n exchanging the
// records (and their game numbers) in place.
std::vector<std::int32_t> LiteralShellSort(std::vector<IndexRecord> records, SortOrder order) {
  const int n = static_cast<int>(records.size());
  std::vector<IndexRecord> rec(n + 1);
  std::vector<std::int32_t> perm(n + 1);
  for (int k = 1; k <= n; ++k) {
    rec[k] = records[k - 1];
    perm[k] = k;
  }
  for (int g = n / 2; g > 0; g /= 2) {
    for (int i = 1; i <= n - g; ++i) {
      int j = i;
      // Walks back by g while MustExchange holds; when j drops to 0 or below the loop ends, so
      // place 0 is never compared.
      while (j > 0) {
        if (!MustExchange(rec[j], rec[j + g], order)) break;
        std::swap(rec[j], rec[j + g]);
        std::swap(perm[j], perm[j + g]);
        j -= g;
      }
    }
  }
  // Drops the unused place 0, so entry k-1 holds the original 1-based number of the record now at
  // place k.
  return std::vector<std::int32_t>(perm.begin() + 1, perm.end());
}

IndexRecord Dated(int year, int month, int day, int sente = 0, int gote = 0) {
  IndexRecord r;
  r.year = static_cast<std::uint16_t>(year);
  r.month = static_cast<std::uint16_t>(month);
  r.day = static_cast<std::uint16_t>(day);
  r.sentePlayer = static_cast<std::uint16_t>(sente);
  r.gotePlayer = static_cast<std::uint16_t>(gote);
  return r;
}

// Few distinct values per field, so many records tie on every key and the order of
// equal records (told apart by the reserved word) shows.
std::vector<IndexRecord> RandomRecords(std::mt19937& rng, int n) {
  std::uniform_int_distribution<int> small(0, 2);
  std::vector<IndexRecord> records;
  for (int i = 0; i < n; ++i) {
    IndexRecord r =
        Dated(2000 + small(rng), 1 + small(rng), 1 + small(rng), small(rng), small(rng));
    // Codes 0, 30000 or 60000, so products with large multipliers go past 32 bits in the tie key.
    r.tournament = static_cast<std::uint16_t>(small(rng) * 30000);
    r.result = static_cast<std::uint16_t>(small(rng));
    r.reserved1 = static_cast<std::uint16_t>(i);
    records.push_back(r);
  }
  return records;
}

TEST(SortPermutationTest, MatchesTheShellSortProcedureIncludingTies) {
  // A fixed seed makes any mismatch repeat. The sizes include 0, 1 and odd lengths around powers
  // of two, so gap sequences of many lengths run.
  std::mt19937 rng(20240611);
  for (SortOrder order : {SortOrder::kAscending, SortOrder::kDescending}) {
    for (int n : {0, 1, 2, 3, 5, 8, 17, 64, 100, 257, 1000, 3001}) {
      SCOPED_TRACE(::testing::Message() << "n " << n << ", order " << static_cast<int>(order));
      const std::vector<IndexRecord> records = RandomRecords(rng, n);
      EXPECT_EQ(SortPermutation(records, order), LiteralShellSort(records, order));
    }
  }
}

TEST(SortPermutationTest, NewestFirstThenBySente) {
  const std::vector<IndexRecord> records = {Dated(2001, 5, 1, 7), Dated(1999, 1, 1, 1),
                                            Dated(2001, 5, 1, 3)};
  // Descending puts both 2001-05-01 games first, sente 3 (record 3) before sente 7 (record 1),
  // then 1999 (record 2); ascending gives 1999 first, then sente 3 and sente 7.
  EXPECT_EQ(SortPermutation(records, SortOrder::kDescending), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(SortPermutation(records, SortOrder::kAscending), (std::vector<std::int32_t>{2, 3, 1}));
}

TEST(SortPermutationTest, TieKeyOfLargeCodesDoesNotWrap) {
  IndexRecord high;
  high.tournament = 60000;  // 60000 * 5,000,000 is beyond 32 bits
  IndexRecord low;
  low.tournament = 900;
  low.gameInMatch = 9;
  low.opening = 65535;
  // With its other fields zero, high's key is 60000 × 5,000,000 = 300,000,000,000. Low's key stays
  // below it despite gameInMatch 9 and opening 65535, so ascending order must move high after low.
  EXPECT_EQ(TieKey(high), 300'000'000'000ull);
  EXPECT_TRUE(MustExchange(high, low, SortOrder::kAscending));
  EXPECT_FALSE(MustExchange(low, high, SortOrder::kAscending));
}

}  // namespace
}  // namespace sorvi
