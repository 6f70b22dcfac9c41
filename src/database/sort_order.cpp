/*
 * Builds a key for each game and, for each halving gap, stable-sorts every chain of places that
 * gap apart in place; the 1-based game numbers carried in the keys form the permutation.
 * DatesDescending scans the .idx separately for the merge's date test.
 */
#include "database/sort_order.h"

#include <algorithm>
#include <tuple>

#include "database/index_file.h"

namespace sorvi {

namespace {

struct Keyed {
  std::int64_t date;
  std::uint16_t sente;
  std::uint16_t gote;
  std::uint64_t tie;
  std::int32_t game;
};

Keyed KeyOf(const IndexRecord& r, std::int32_t game, SortOrder order) {
  const std::int64_t date = DateNumber(r);
  // Descending order negates the date, so one ascending comparison serves both orders; the other
  // keys stay ascending.
  return {order == SortOrder::kAscending ? date : -date, r.sentePlayer, r.gotePlayer, TieKey(r),
          game};
}

// x goes strictly before y.
bool Before(const Keyed& x, const Keyed& y) {
  // game is left out, so equal keys keep whatever order the stable sort finds them in.
  return std::tie(x.date, x.sente, x.gote, x.tie) < std::tie(y.date, y.sente, y.gote, y.tie);
}

}  // namespace

std::int64_t DateNumber(const IndexRecord& r) {
  return std::int64_t{r.year} * 10000 + std::int64_t{r.month} * 100 + r.day;
}

std::uint64_t TieKey(const IndexRecord& r) {
  // For example, tournament 2, game 1, opening 3, result 1 and handicap 0 give 10,000,000 +
  // 500,000 + 1,500 + 50 = 10,501,550.
  return std::uint64_t{r.tournament} * 5'000'000 + std::uint64_t{r.gameInMatch} * 500'000 +
         std::uint64_t{r.opening} * 500 + std::uint64_t{r.result} * 50 + r.handicap;
}

bool MustExchange(const IndexRecord& a, const IndexRecord& b, SortOrder order) {
  // Only b sorting strictly ahead of a forces an exchange, so equal keys never exchange; game
  // numbers play no part, so 0 is passed.
  return Before(KeyOf(b, 0, order), KeyOf(a, 0, order));
}

std::vector<std::int32_t> SortPermutation(const std::vector<IndexRecord>& records,
                                          SortOrder order) {
  const std::size_t n = records.size();
  std::vector<Keyed> places;
  places.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    places.push_back(KeyOf(records[i], static_cast<std::int32_t>(i + 1), order));
  }
  std::vector<Keyed> chain;
  for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
    for (std::size_t start = 0; start < gap; ++start) {
      chain.clear();
      for (std::size_t p = start; p < n; p += gap) chain.push_back(places[p]);
      std::stable_sort(chain.begin(), chain.end(), Before);
      std::size_t p = start;
      for (const Keyed& k : chain) {
        places[p] = k;
        p += gap;
      }
    }
  }
  std::vector<std::int32_t> permutation;
  permutation.reserve(n);
  for (const Keyed& k : places) permutation.push_back(k.game);
  return permutation;
}

std::optional<DateRun> DatesDescending(const std::string& idxPath) {
  const std::optional<IndexFile> file = ReadIndexFile(idxPath);
  if (!file) return std::nullopt;
  DateRun run;
  for (std::size_t i = 0; i < file->records.size(); ++i) {
    const std::int64_t date = DateNumber(file->records[i]);
    if (i == 0) {
      run.firstDate = run.smallestDate = date;
    } else if (date > run.smallestDate) {
      run.descending = false;
      break;
    }
    run.smallestDate = std::min(run.smallestDate, date);
  }
  return run;
}

}  // namespace sorvi
