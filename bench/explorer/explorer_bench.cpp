// Prints the speed of the explorer on a database of a million games, by scan and from
// the position index (with its building time, size and the memory used): the start
// position (every game found at once), positions found later, and the start with the
// other side to move, which no game reaches, so that every game is replayed to the
// limit of 60 moves.
//   explorer_bench <work folder> [--varied]
// The database is made in the folder once and then reused: the list benchmark's games
// (few positions, repeated), or with --varied games of random moves (a new position
// after every move, the index at its largest).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "database/database_files.h"
#include "explorer/keyed_position.h"
#include "explorer/next_move_scan.h"
#include "explorer/position_index.h"
#include "million_database.h"
#include "varied_database.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The position of stored game n (an even game) after `moves` moves.
ExplorerPosition PositionAfter(const std::string& idx, int n, int moves) {
  std::optional<RecordFile> kif =
      RecordFile::Open(SiblingPath(idx, ext::kKif), RecordFile::Access::kRead);
  std::array<std::uint8_t, kKifRecordSize> record{};
  if (kif) kif->ReadAt(static_cast<std::uint64_t>(n - 1) * kKifRecordSize, record);
  KeyedPosition p(HandicapStart(0));
  for (int k = 1; k <= moves; ++k) p.Apply(k, {record[2 * k - 2], record[2 * k - 1]});
  return p.Position();
}

void Report(const char* what, const std::string& idx, const ExplorerPosition& position, int plies,
            const PositionIndex* index = nullptr) {
  ExplorerQuery query;
  query.position = position;
  query.plyLimit = plies;
  double best = 1e9, bestCpu = 1e9;
  int games = 0;
  std::size_t moves = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    const double cpu = CpuMilliseconds();
    const std::optional<NextMoveTable> table =
        index ? index->Query(query) : ScanNextMoves(idx, query);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    bestCpu = std::min(bestCpu, CpuMilliseconds() - cpu);
    games = 0;
    moves = table ? table->lines.size() : 0;
    if (table) {
      for (const NextMoveLine& l : table->lines) games += l.games;
    }
  }
  std::printf(
      "%s %s: %d games, %zu moves; best of 3: %.1f ms wall, %.1f ms processor "
      "(target <= %d ms wall)\n",
      index ? "index" : "scan", what, games, moves, best, bestCpu, index ? 50 : 1000);
}

}  // namespace

int main(int argc, char** argv) {
  const bool varied = argc == 3 && std::string(argv[2]) == "--varied";
  if (argc != 2 && !varied) {
    std::fprintf(stderr, "usage: explorer_bench <work folder> [--varied]\n");
    return 2;
  }
  const std::string idx =
      (std::filesystem::path(argv[1]) / (varied ? "varied.idx" : "million.idx")).string();
  if (!std::filesystem::exists(idx) &&
      !(varied ? bench::MakeVariedMillionDatabase(idx) : bench::MakeMillionDatabase(idx, false))) {
    std::fprintf(stderr, "cannot write the database in %s\n", argv[1]);
    return 1;
  }
  const auto sfen = [](const char* text) { return *ParseSfenPosition(text).position; };
  ExplorerPosition notReached = HandicapStart(0);
  notReached.toMove = 2;
  std::vector<std::pair<const char*, ExplorerPosition>> targets = {
      {"start position", HandicapStart(0)}};
  if (varied) {
    targets.push_back({"after one move of game 1", PositionAfter(idx, 1, 1)});
    targets.push_back({"after 20 moves of game 1", PositionAfter(idx, 1, 20)});
    targets.push_back({"after 59 moves of game 1", PositionAfter(idx, 1, 59)});
  } else {
    targets.push_back(
        {"after 7g7f 3c3d",
         sfen("lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3")});
    targets.push_back({"after the bishops' exchange",
                       sfen("lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b Bb 5")});
  }
  targets.push_back({"never reached (every game replayed 60 moves)", notReached});
  for (const auto& [what, position] : targets) Report(what, idx, position, kDefaultExplorerPlies);
  Report("never reached, to the end of the games", idx, notReached, kMostExplorerPlies);

  const auto buildStart = Clock::now();
  const double buildCpu = CpuMilliseconds();
  if (!BuildPositionIndex(idx)) {
    std::fprintf(stderr, "cannot build the position index\n");
    return 1;
  }
  const double buildMs =
      std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto openStart = Clock::now();
  std::optional<PositionIndex> index = PositionIndex::Open(idx);
  const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - openStart).count();
  if (!index) return 1;
  std::printf(
      "index built in %.1f s wall, %.1f s processor (target <= 60 s); %lld entries, "
      "file %.1f MB (target <= 400 MB); peak memory of the process %.0f MB (target <= "
      "1024 MB); opened in %.0f ms\n",
      buildMs / 1000, (CpuMilliseconds() - buildCpu) / 1000,
      static_cast<long long>(index->Entries()),
      static_cast<double>(std::filesystem::file_size(PositionIndexPath(idx))) / 1e6,
      static_cast<double>(usage.ru_maxrss) / 1024, openMs);
  for (const auto& [what, position] : targets) {
    Report(what, idx, position, kDefaultExplorerPlies, &*index);
  }
  return 0;
}
