// The exported entry point of libtume01.so, called once per depth by the program's
// mate-search worker.
#include <algorithm>
#include <atomic>
#include <mutex>

#include "tume01/mate_search.h"
#include "tume01/solver_board.h"

#define TUME01_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One table for the life of the library: what one depth learns speeds up the next.
constexpr std::size_t kTableMegabytes = 64;
constexpr std::size_t kAnswerElements = 1025;

std::atomic<bool> gStop{false};

sorvi::tume::MateSolver& Solver() {
  static sorvi::tume::MateSolver solver(kTableMegabytes);
  return solver;
}

}  // namespace

// board: the 100-byte solver board; target: 1 mates side 1's king, 0 side 2's; depth in
// plies, 0 for no limit (the shortest mate found in the time the search allows itself). Returns
// non-zero when a mate within depth exists; element 0 of from, to and promote then holds its first
// move and the elements after it the rest of the line, ended by an origin of 0 (the arrays hold
// 1025 elements).
TUME01_EXPORT int tumi_h(const signed char* board, int target, int depth, int* from, int* to,
                         int* promote) {
  using namespace sorvi::tume;
  if (depth < 0 || from == nullptr || to == nullptr || promote == nullptr) return 0;
  const SolverBoardResult parsed = FromSolverBoard(board, target);
  if (!parsed.position) return 0;
  static std::mutex mutex;
  const std::lock_guard<std::mutex> lock(mutex);
  MateOptions options;
  options.minDepth = depth | 1;
  options.maxDepth = depth;
  options.stop = &gStop;
  if (options.minDepth > options.maxDepth) options.minDepth = options.maxDepth - 1;
  if (depth == 0) options.minDepth = 1;
  const MateResult result = Solver().Solve(*parsed.position, options);
  if ((result.status != MateStatus::kMate && result.status != MateStatus::kKingCapture) ||
      result.pv.empty()) {
    return 0;
  }
  const std::size_t moves = std::min(result.pv.size(), kAnswerElements - 1);
  for (std::size_t i = 0; i < moves; ++i) {
    const SolverAnswer answer = ToSolverAnswer(result.pv[i]);
    from[i] = answer.from;
    to[i] = answer.to;
    promote[i] = answer.promote;
  }
  from[moves] = 0;
  to[moves] = 0;
  promote[moves] = 0;
  return 1;
}

// Raises (non-zero) or lowers (0) the stop flag: a running tumi_h returns 0 soon after it
// is raised, and every later call returns 0 until it is lowered again.
TUME01_EXPORT void tumi_stop(int on) { gStop.store(on != 0); }
