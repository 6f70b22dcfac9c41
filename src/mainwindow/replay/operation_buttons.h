// The twelve operation buttons: the function code (button bitmap row) each slot shows
// in each window mode, and the latch that the mouse toggles.
#pragma once

#include <array>

#include "mainwindow/board/window_layout.h"

namespace sorvi {

using ButtonCodes = std::array<int, kOperationButtons>;

inline constexpr int kModeReplay = 12;
inline constexpr int kModePositionEditing = 4;

// Slots 1..12 in replay and in position editing.
inline constexpr ButtonCodes kReplayButtonCodes = {0, 1, 2, 10, 8, 23, 9, 6, 7, 11, 20, 5};
inline constexpr ButtonCodes kEditingButtonCodes = {14, 15, 16, 17, 8, 13, 19, 6, 18, 11, 20, 5};
inline constexpr int kReplayRunningCode = 21;  // the automatic or fast replay button while it runs
inline constexpr int kSolverRunningCode = 22;  // slot 11 while the mate solver runs
inline constexpr int kEmptyButtonCode = 24;

namespace slot {
inline constexpr int kAutoReplay = 1;
inline constexpr int kForward = 2;
inline constexpr int kBack = 3;
inline constexpr int kVariation = 4;
inline constexpr int kSearch = 5;
inline constexpr int kPositionEditing = 6;
inline constexpr int kFastReplay = 7;
inline constexpr int kTurnBoard = 8;
inline constexpr int kToStart = 9;
inline constexpr int kGameList = 10;
inline constexpr int kMateSolver = 11;
inline constexpr int kDiagram = 12;
}  // namespace slot

// The faces of the mode: replaySlot (1 or 7, 0 = none) is the replay that runs.
ButtonCodes ButtonCodesFor(int mode, int replaySlot, bool solverRunning);

// While a record is being entered these slots refuse with kRecordEntryRefusal.
bool RefusedDuringRecordEntry(int slot);
extern const char kRecordEntryRefusal[];

// What a mouse-up inside a button asks for.
enum class ReleaseAction {
  kRun,          // the latch was off: the slot's action
  kRunToStop,    // a latched replay or variation trial: the action again, to stop it
  kStopSolver,   // the running mate solver is asked to stop
  kRestoreFace,  // nothing but the normal face
};

// Slots whose latch stays on after a release: replay, fast replay and variation trial
// in replay mode, and the mate solver.
bool LatchingSlot(int slot, int mode);

// The latches of the twelve slots: a slot stays latched (pressed face) while what it
// started goes on: automatic or fast replay, variation trial, the mate solver.
class ButtonLatches {
 public:
  bool Latched(int slot) const;
  void Set(int slot, bool latched);
  void ClearAll() { latched_.fill(false); }
  // Toggles the latch (only latching slots stay on) and says what to do.
  ReleaseAction Release(int slot, int mode);

 private:
  std::array<bool, kOperationButtons> latched_{};
};

}  // namespace sorvi
