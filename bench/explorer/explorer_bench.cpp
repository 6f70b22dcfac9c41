// Prints the speed of the explorer's scan on a database of a million games: the start
// position (every game found at once), a position after two moves, a position found
// late, and the start with the other side to move, which no game reaches, so that every
// game is replayed to the limit of 60 moves.
//   explorer_bench <work folder>   (the database is made there once and then reused)
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "explorer/next_move_scan.h"
#include "million_database.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void Report(const char* what, const std::string& idx, const char* sfen, int plies) {
  ExplorerQuery query;
  query.position = *ParseSfenPosition(sfen).position;
  query.plyLimit = plies;
  double best = 1e9, bestCpu = 1e9;
  int games = 0;
  std::size_t moves = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    const double cpu = CpuMilliseconds();
    const std::optional<NextMoveTable> table = ScanNextMoves(idx, query);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    bestCpu = std::min(bestCpu, CpuMilliseconds() - cpu);
    games = 0;
    moves = table ? table->lines.size() : 0;
    if (table) {
      for (const NextMoveLine& l : table->lines) games += l.games;
    }
  }
  std::printf(
      "%s: %d games, %zu moves; best of 3: %.0f ms wall, %.0f ms processor "
      "(target <= 1000 ms wall)\n",
      what, games, moves, best, bestCpu);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: explorer_bench <work folder>\n");
    return 2;
  }
  const std::string idx = (std::filesystem::path(argv[1]) / "million.idx").string();
  if (!std::filesystem::exists(idx) && !bench::MakeMillionDatabase(idx, false)) {
    std::fprintf(stderr, "cannot write the database in %s\n", argv[1]);
    return 1;
  }
  const char* start = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
  Report("start position", idx, start, 60);
  Report("after 7g7f 3c3d", idx,
         "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3", 60);
  Report("after the bishops' exchange and both drops", idx,
         "lnsgkg1nl/1r5s1/pppppp1pp/6p2/4b4/2P6/PP1PPPPPP/7R1/LNSGKGSNL b B 7", 60);
  Report("never reached (every game replayed 60 moves)", idx,
         "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 60);
  Report("never reached, to the end of the games", idx,
         "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kMostExplorerPlies);
  return 0;
}
