// TTumeThread: the worker of one mate search. It asks tumi_h for a mate of 1, 3, 5, ...
// plies up to TumeTesu (or, with no limit, of 1 ply and then of any length) and hands the
// answer over once, unless it was told to stop.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "matesolver/tume_board.h"
#include "matesolver/tume_library.h"

namespace sorvi {

struct TumeAnswer {
  int depth = 0;         // plies of the mate found, 0 = none
  std::string moveCode;  // its first move ("0552 "), empty when none
  // The whole line as far as the library gave it and it reads, moveCode first.
  std::vector<std::string> line;
};

class TTumeThread {
 public:
  // Called on the worker thread; the receiver moves the answer to its own thread.
  using HandOver = std::function<void(const TumeAnswer&)>;

  // Starts at once. tumiH may be null (no library): the answer is then "none".
  // tumeTesu is read before every deeper round; it must outlive the worker.
  TTumeThread(TumiHFunction tumiH, const SolverBoard& board, int target,
              const std::atomic<int>& tumeTesu, HandOver handOver);
  // Waits for the worker, so for the library call that is running.
  ~TTumeThread();
  TTumeThread(const TTumeThread&) = delete;
  TTumeThread& operator=(const TTumeThread&) = delete;

  // Seen between library calls: no deeper round is started and nothing is handed over.
  void Terminate() { terminated_.store(true); }

 private:
  static constexpr int kAnswerSize = 1025;

  void Execute();
  int Call(int depth);
  std::vector<std::string> ReadLine() const;

  TumiHFunction tumiH_;
  std::array<signed char, kSolverBoardHanded> board_{};
  int target_;
  const std::atomic<int>& tumeTesu_;
  HandOver handOver_;
  std::atomic<bool> terminated_{false};
  std::array<int, kAnswerSize> from_{}, to_{}, promote_{};
  std::thread thread_;  // last: starts once everything above is set
};

}  // namespace sorvi
