// Benchmark of the mate engine.
//
//   tume01_bench generate FILE [COUNT] [SEED]  random games -> positions with a forced mate
//                                               of 1..15 plies, one "sfen<TAB>length" a line
//   tume01_bench run FILE                       solves each by deepening 1, 3, ..., 15 as the
//                                               program does; checks the length, prints times
//   tume01_bench solve SFEN [DEPTH] [SECONDS] [MB]  one position (DEPTH 0: no limit)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tume01/mate_search.h"
#include "tume01/movegen.h"
#include "tume01/sfen.h"

namespace {

using namespace sorvi::tume;
using Clock = std::chrono::steady_clock;

constexpr const char* kStart = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
constexpr int kMaxDepth = 15;

double MillisecondsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Random games where captures and checks are preferred, so kings come under attack.
Move PickMove(Position& pos, std::mt19937& rng) {
  MoveList legal;
  GenerateLegal(pos, legal);
  if (legal.empty()) return Move();
  std::vector<Move> sharp;
  for (Move m : legal) {
    if (!m.IsDrop() && pos.At(m.To()) != kNoPiece) sharp.push_back(m);
  }
  if (!sharp.empty() && rng() % 3 != 0) return sharp[rng() % sharp.size()];
  return legal.moves[rng() % legal.size];
}

int Generate(const char* path, int count, unsigned seed) {
  std::mt19937 rng(seed);
  MateSolver solver(64);
  std::map<int, int> perLength;
  const int perBucket = count / 4;  // long mates are rare; keep short ones from crowding them out
  std::vector<std::string> lines;
  std::ofstream out(path);
  for (int game = 0; int(lines.size()) < count && game < 5000; ++game) {
    Position pos = *ParseSfen(kStart).position;
    for (int ply = 0; ply < 200; ++ply) {
      const Move m = PickMove(pos, rng);
      if (m.IsNone()) break;
      pos.DoMove(m);
      if (ply < 30 || pos.InCheck(Opponent(pos.SideToMove()))) continue;
      // A cheap search without limit finds candidates; the exact length then comes from
      // deepening, where every shorter depth is refuted by complete search.
      MateOptions quick;
      quick.maxDepth = 0;
      quick.maxNodes = 1'000;
      const MateResult any = solver.Solve(pos, quick);
      if (any.status != MateStatus::kMate || any.length > kMaxDepth) continue;
      MateOptions options;
      options.maxDepth = kMaxDepth;
      options.maxNodes = 300'000;
      options.wantPv = false;
      const MateResult r = solver.Solve(pos, options);
      if (r.status != MateStatus::kMate || perLength[r.length] >= perBucket) continue;
      ++perLength[r.length];
      lines.push_back(ToSfen(pos) + "\t" + std::to_string(r.length));
      out << lines.back() << std::endl;
      std::fprintf(stderr, "%zu problems from %d games\n", lines.size(), game + 1);
      break;  // one problem per game
    }
  }
  for (auto [length, n] : perLength) std::printf("length %2d: %d problems\n", length, n);
  std::printf("%zu problems written to %s\n", lines.size(), path);
  return out ? 0 : 1;
}

int Run(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 1;
  }
  MateSolver solver(64);
  std::vector<double> times;
  int wrong = 0;
  std::uint64_t nodes = 0;
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const SfenResult parsed = ParseSfen(line.substr(0, tab));
    if (!parsed.position) {
      std::fprintf(stderr, "bad line: %s (%s)\n", line.c_str(), parsed.error.c_str());
      return 1;
    }
    const int expected = std::stoi(line.substr(tab + 1));
    MateOptions options;
    options.maxDepth = kMaxDepth;
    const auto t0 = Clock::now();
    const MateResult r = solver.Solve(*parsed.position, options);
    times.push_back(MillisecondsSince(t0));
    nodes += r.nodes;
    if (r.status != MateStatus::kMate || r.length != expected || int(r.pv.size()) != expected) {
      ++wrong;
      std::printf("WRONG %s: %s length %d\n", line.c_str(), MateStatusName(r.status), r.length);
    }
  }
  if (times.empty()) return 1;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double t : times) total += t;
  std::printf("problems %zu  wrong %d  nodes %llu\n", times.size(), wrong,
              static_cast<unsigned long long>(nodes));
  std::printf("median %.2f ms  90%% %.2f ms  max %.2f ms  total %.1f ms\n",
              sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back(), total);
  return wrong == 0 ? 0 : 1;
}

int SolveOne(const char* sfen, int depth, int seconds, int megabytes) {
  const SfenResult parsed = ParseSfen(sfen);
  if (!parsed.position) {
    std::fprintf(stderr, "error: %s\n", parsed.error.c_str());
    return 1;
  }
  MateSolver solver{std::size_t(megabytes)};
  MateOptions options;
  options.maxDepth = depth;
  options.timeLimitMs = std::int64_t(seconds) * 1000;
  const auto t0 = Clock::now();
  const MateResult r = solver.Solve(*parsed.position, options);
  std::printf("%s  length %d  nodes %llu  %.1f ms\n", MateStatusName(r.status), r.length,
              static_cast<unsigned long long>(r.nodes), MillisecondsSince(t0));
  for (Move m : r.pv) std::printf("%s ", ToUsi(m).c_str());
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc >= 3) {
    return Generate(argv[2], argc > 3 ? std::atoi(argv[3]) : 120,
                    argc > 4 ? unsigned(std::atoi(argv[4])) : 1u);
  }
  if (mode == "run" && argc >= 3) return Run(argv[2]);
  if (mode == "solve" && argc >= 3) {
    return SolveOne(argv[2], argc > 3 ? std::atoi(argv[3]) : kMaxDepth,
                    argc > 4 ? std::atoi(argv[4]) : 600, argc > 5 ? std::atoi(argv[5]) : 256);
  }
  std::fprintf(stderr,
               "usage: tume01_bench generate FILE [COUNT] [SEED]\n"
               "       tume01_bench run FILE\n"
               "       tume01_bench solve SFEN [DEPTH] [SECONDS] [MEGABYTES]\n");
  return 2;
}
