/*
 * Runs one mate search on a thread of its own. The constructor copies the handed part of the board
 * and then starts the thread, which runs Execute. Execute calls the library with depths 1, 3, 5,
 * ... until it finds a mate, reaches the limit read from tumeTesu, or is told to stop. The library
 * fills from_, to_ and promote_, and they are read only after a call returns. The answer is handed
 * over once, on the worker thread, unless terminated_ was set.
 */
#include "matesolver/tume_thread.h"

#include <algorithm>
#include <utility>

namespace sorvi {
namespace {

// Bytes 0..99: what the library is given.
std::array<signed char, kSolverBoardHanded> Handed(const SolverBoard& board) {
  std::array<signed char, kSolverBoardHanded> bytes{};
  // Only the first kSolverBoardHanded bytes of the board are copied.
  std::copy_n(board.begin(), bytes.size(), bytes.begin());
  return bytes;
}

}  // namespace

TTumeThread::TTumeThread(TumiHFunction tumiH, const SolverBoard& board, int target,
                         const std::atomic<int>& tumeTesu, HandOver handOver)
    : tumiH_(tumiH),
      board_(Handed(board)),
      target_(target),
      tumeTesu_(tumeTesu),
      handOver_(std::move(handOver)),
      thread_([this] { Execute(); }) {}

TTumeThread::~TTumeThread() {
  // Terminate is only seen between calls, so this join also waits for a library call that is
  // already running.
  if (thread_.joinable()) thread_.join();
}

int TTumeThread::Call(int depth) {
  return tumiH_(board_.data(), target_, depth, from_.data(), to_.data(), promote_.data());
}

// The elements after the first, up to an origin of 0 or one that does not read.
std::vector<std::string> TTumeThread::ReadLine() const {
  std::vector<std::string> line;
  for (std::size_t i = 0; i < from_.size() && from_[i] != 0; ++i) {
    std::optional<std::string> code = DecodeSolverMove(from_[i], to_[i], promote_[i]);
    if (!code) break;
    line.push_back(std::move(*code));
  }
  return line;
}

void TTumeThread::Execute() {
  TumeAnswer answer;
  if (tumiH_ != nullptr) {
    int d = 1;
    int r = Call(d);
    // A result of 0 means no mate at depth d. The stop flag is checked before each deeper round.
    while (r == 0 && !terminated_.load()) {
      const int limit = tumeTesu_.load();
      if (limit == kTumeTesuNoLimit) {
        // With no limit there is one more call, with kTumeTesuNoLimit as the depth, and the loop
        // ends whatever it returns.
        d = kTumeTesuNoLimit;
        r = Call(d);
        break;
      }
      // With a limit of 5 this calls depths 1, 3 and 5, then stops.
      if (d >= limit) break;
      d += 2;
      r = Call(d);
    }
    if (r != 0) {
      // If the first move does not decode, the answer stays "none" even though the library found a
      // mate.
      if (auto code = DecodeSolverMove(from_[0], to_[0], promote_[0])) {
        answer.moveCode = *code;
        answer.line = ReadLine();
        // With no limit, d is not a ply count, so the length of the decoded line is used instead.
        answer.depth = d != kTumeTesuNoLimit ? d : int(answer.line.size());
      }
    }
  }
  if (!terminated_.load()) handOver_(answer);
}

}  // namespace sorvi
