// Prints the speed of the search scans on a database of a million games: a scan of the
// index records alone, a position search with the default limit of 50 moves (a target
// that some games reach, and one that none does, so every game is replayed to the
// limit), and narrowing a list of 1,000 games.
//   search_bench <empty work folder>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "database/game_list.h"
#include "listsearch/search_scan.h"
#include "million_database.h"
#include "model/pieces.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

class NoProgress : public Progress {
 public:
  void Report(const std::string&, long) override {}
};

// Processor time of this process: on a busy shared machine the wall clock also counts
// the time other programs had the processor.
double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Best of `rounds` wall and processor times (the cache is warm after the first) and the hits.
template <typename Scan>
void Report(const char* what, double target, int rounds, Scan scan) {
  double best = 1e9, bestCpu = 1e9;
  int hits = 0;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    const double cpu = CpuMilliseconds();
    hits = scan();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    bestCpu = std::min(bestCpu, CpuMilliseconds() - cpu);
  }
  std::printf("%s: %d hits, best of %d: %.1f ms, processor %.1f ms (target <= %.0f ms)\n", what,
              hits, rounds, best, bestCpu, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: search_bench <empty work folder>\n");
    return 2;
  }
  const std::string idx = (std::filesystem::path(argv[1]) / "million.idx").string();
  if (!bench::MakeMillionDatabase(idx, false)) {
    std::fprintf(stderr, "cannot write the database in %s\n", argv[1]);
    return 1;
  }
  DatabaseState state;
  state.idxPath = idx;
  if (!LoadGameList(state)) return 1;
  const std::vector<GameListEntry> whole = state.gameList;
  NoProgress progress;

  SearchRequest byTournament;
  byTournament.conditions.tournament = 7;
  Report("index records only (tournament 7)", 50, 5,
         [&] { return SearchDatabase(state, byTournament, progress).value_or(-1); });

  SearchRequest bishopInHand;  // reached after the bishop exchange of most games
  bishopInHand.position = PositionQuery{};
  bishopInHand.position->target.senteHand[6] = 1;
  Report("position within 50 moves, often reached", 500, 3,
         [&] { return SearchDatabase(state, bishopInHand, progress).value_or(-1); });

  SearchRequest neverReached;  // gote's king on 5五: every game replayed to the limit
  neverReached.position = PositionQuery{};
  neverReached.position->target.board[SquareIndex(5, 5)] = 28;
  Report("position within 50 moves, never reached", 500, 3,
         [&] { return SearchDatabase(state, neverReached, progress).value_or(-1); });

  SearchRequest narrow;
  narrow.conditions.opening = 3;
  narrow.position = bishopInHand.position;
  const std::vector<GameListEntry> thousand(whole.begin(), whole.begin() + 1000);
  Report("narrowing a list of 1,000 games (opening and position)", 20, 5, [&] {
    state.gameList = thousand;
    return NarrowGameList(state, narrow, progress).value_or(-1);
  });
  return 0;
}
