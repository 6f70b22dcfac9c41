// Helpers of the mate-solver tests: records set up from SFEN, snapshots of a record, and
// a queue that stands for the window thread's queued calls.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "matesolver/mate_solver_bridge.h"
#include "matesolver/tume_board.h"
#include "model/kif_data.h"
#include "model/move_rules.h"
#include "tume01/sfen.h"
#include "tume01/solver_board.h"

namespace sorvi::testing {

// The position of an SFEN as piece entries.
inline Position PositionOfSfen(const std::string& sfen) {
  const tume::SfenResult parsed = tume::ParseSfen(sfen);
  EXPECT_TRUE(parsed.position.has_value()) << sfen << ": " << parsed.error;
  SolverBoard bytes{};
  if (parsed.position) tume::ToSolverBoard(*parsed.position, bytes.data());
  return PositionFromSolverBoard(bytes);
}

struct RecordSnapshot {
  RecordCounters counters;
  MoveArray moves;
  PieceTable pieces;
  Board board;
};

inline RecordSnapshot Snapshot(const TKifData& kif) {
  return {{kif.firstMoverOffset, kif.moveCount, kif.currentMove, kif.result},
          kif.moves,
          kif.pos.pieces,
          kif.pos.board};
}

inline void ExpectSameRecord(const RecordSnapshot& a, const RecordSnapshot& b) {
  EXPECT_EQ(a.counters.moveCount, b.counters.moveCount);
  EXPECT_EQ(a.counters.currentMove, b.counters.currentMove);
  EXPECT_EQ(a.counters.firstMoverOffset, b.counters.firstMoverOffset);
  EXPECT_EQ(std::memcmp(a.moves.data(), b.moves.data(), sizeof a.moves), 0) << "moves differ";
  for (int e = 0; e <= kPieceCount; ++e) {
    EXPECT_TRUE(a.pieces[e].SameContent(b.pieces[e])) << "piece entry " << e;
  }
  EXPECT_EQ(a.board, b.board);
}

// Calls posted by the worker, run on the test's thread when it asks.
class UiQueue {
 public:
  MateSolverBridge::PostToUi Poster() {
    return [this](std::function<void()> call) {
      const std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(std::move(call));
      posted_.notify_all();
    };
  }
  // Waits until a call has been posted; false after ten seconds without one.
  bool WaitForCall() {
    std::unique_lock<std::mutex> lock(mutex_);
    return posted_.wait_for(lock, std::chrono::seconds(10), [this] { return !calls_.empty(); });
  }
  // Waits for the next posted call and runs it here.
  bool RunNext() {
    if (!WaitForCall()) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    std::function<void()> call = std::move(calls_.front());
    calls_.pop_front();
    lock.unlock();
    call();
    return true;
  }
  bool Empty() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return calls_.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> calls_;
};

}  // namespace sorvi::testing
