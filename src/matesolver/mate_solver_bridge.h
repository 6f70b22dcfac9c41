// The mate solver as the main window drives it: park the record, choose the king, run
// the search on a worker, poll for the end, report, and give the record back.
//
//   Park ─┬─ Unpark (dialog cancelled)                              → idle
//         └─ Start ─┬─ king missing or doubled (message)            → idle
//                   └─ searching ── answer / Cancel / FinishForExit → finished
//   finished ── Poll (message, record restored from backup area 4)  → idle
//
// Everything but the worker runs on the window thread. The worker's answer comes back
// through postToUi, which must run the given call later on the window thread (a queued
// call); the window polls every 200 ms and stops its timer when Poll returns anything
// but kWaiting. Messages go to UserMessages; this class never blocks on the worker
// except in Poll and the destructor, after the worker has been told to stop.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "matesolver/tume_library.h"
#include "matesolver/tume_target.h"
#include "matesolver/tume_thread.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// The backup area that holds the record during a search.
inline constexpr int kTumeBackupArea = 4;

enum class TumeStart { kSearching, kKingMissing, kKingsDoubled, kNotParked };

enum class TumePoll { kWaiting, kFound, kInCheck, kNotMated, kCancelled };

class MateSolverBridge {
 public:
  using PostToUi = std::function<void(std::function<void()>)>;

  // libraryPath: TumeLibraryPath(program folder); anything but an absolute path of a
  // library exporting tumi_h means "no search" (reported as not mated).
  MateSolverBridge(TKifData& kif, UserMessages& messages, std::string libraryPath,
                   PostToUi postToUi);
  // Stops a running search and waits for the library call in progress (the program is
  // ending: the record is not restored).
  ~MateSolverBridge();
  MateSolverBridge(const MateSolverBridge&) = delete;
  MateSolverBridge& operator=(const MateSolverBridge&) = delete;

  // Slot 11 pressed: parks the move count and the current move in backup area 4 and sets
  // both to 0; the position shown stays. Returns the rows of the target dialog. While a
  // search is parked or running nothing is parked again.
  TumeChoice Park(MateOrigin origin);
  // Target dialog cancelled: the parked counters come back.
  void Unpark();
  // Target dialog confirmed with target T (TargetOfRow). Refuses with a message, and
  // unparks, when the target king is not exactly once on the board.
  TumeStart Start(int target, int tumeTesu);
  // The depth limit may change while searching; the worker reads it every round.
  void SetTumeTesu(int tumeTesu) { tumeTesu_.store(tumeTesu); }

  // Slot 11 released while searching: the search is cancelled.
  void Cancel();
  // The exit command: the search ends without an answer.
  void FinishForExit();

  // The 200 ms poll: once the search has finished, reports it, waits for the worker,
  // frees the library and restores the record. Calls made while its message is shown
  // find nothing to do.
  TumePoll Poll();

  // What the last search found (depth 0: nothing); kept until the next Start.
  const TumeAnswer& Answer() const { return found_; }

  bool Parked() const { return state_ == State::kParked; }
  bool Solving() const { return state_ == State::kSolving || state_ == State::kReporting; }
  bool Finished() const { return state_ == State::kSolving && finished_; }

 private:
  enum class State { kIdle, kParked, kSolving, kReporting };

  void Receive(unsigned searchId, const TumeAnswer& answer);
  void RequestStop();
  TumePoll Report();
  TumePoll ReportFound();
  void Restore();

  TKifData& kif_;
  UserMessages& messages_;
  std::string libraryPath_;
  PostToUi postToUi_;

  State state_ = State::kIdle;
  MateOrigin origin_ = MateOrigin::kReplay;
  int target_ = kTargetSide2;
  bool finished_ = false;
  bool cancelled_ = false;
  TumeAnswer found_;
  unsigned searchId_ = 0;
  std::atomic<int> tumeTesu_{11};

  std::unique_ptr<TumeLibrary> library_;
  std::unique_ptr<TTumeThread> worker_;  // after library_: destroyed first
  // Queued hand-overs hold a weak reference, so one arriving after this object is gone
  // does nothing.
  std::shared_ptr<MateSolverBridge*> self_;
};

}  // namespace sorvi
