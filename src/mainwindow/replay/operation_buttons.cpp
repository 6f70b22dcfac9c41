/*
 * Works out the function code each operation button shows, which slots refuse during record entry,
 * and what a mouse release asks for. ButtonCodesFor starts from the mode's table and overrides the
 * running replay slot and the solver slot. ButtonLatches keeps one flag per slot, indexed slot -
 * 1, and Release consults LatchingSlot to decide whether a flag stays on.
 */
#include "mainwindow/replay/operation_buttons.h"

#include <algorithm>

namespace sorvi {

const char kRecordEntryRefusal[] = "\r対局／棋譜入力中はこの操作はできません！";

namespace {

bool ValidSlot(int s) { return s >= 1 && s <= kOperationButtons; }

}  // namespace

ButtonCodes ButtonCodesFor(int mode, int replaySlot, bool solverRunning) {
  // Every mode other than position editing uses the replay table.
  ButtonCodes codes = mode == kModePositionEditing ? kEditingButtonCodes : kReplayButtonCodes;
  if (mode == kModeReplay && (replaySlot == slot::kAutoReplay || replaySlot == slot::kFastReplay)) {
    codes[static_cast<std::size_t>(replaySlot - 1)] = kReplayRunningCode;
  }
  // The solver face overrides slot 11 in either mode.
  if (solverRunning) codes[slot::kMateSolver - 1] = kSolverRunningCode;
  return codes;
}

bool RefusedDuringRecordEntry(int s) {
  constexpr std::array kRefused = {slot::kAutoReplay,      slot::kVariation,  slot::kSearch,
                                   slot::kPositionEditing, slot::kFastReplay, slot::kGameList,
                                   slot::kMateSolver};
  return std::find(kRefused.begin(), kRefused.end(), s) != kRefused.end();
}

bool ButtonLatches::Latched(int s) const {
  return ValidSlot(s) && latched_[static_cast<std::size_t>(s - 1)];
}

void ButtonLatches::Set(int s, bool latched) {
  if (ValidSlot(s)) latched_[static_cast<std::size_t>(s - 1)] = latched;
}

bool LatchingSlot(int s, int mode) {
  if (s == slot::kMateSolver) return true;
  return mode == kModeReplay &&
         (s == slot::kAutoReplay || s == slot::kVariation || s == slot::kFastReplay);
}

ReleaseAction ButtonLatches::Release(int s, int mode) {
  if (!ValidSlot(s)) return ReleaseAction::kRestoreFace;
  const bool was = Latched(s);
  // A latched slot is always cleared. An unlatched one latches only when LatchingSlot allows it,
  // for example the mate solver in any mode, but never slot 2.
  Set(s, !was && LatchingSlot(s, mode));
  if (!was) return ReleaseAction::kRun;
  if (mode == kModeReplay &&
      (s == slot::kAutoReplay || s == slot::kVariation || s == slot::kFastReplay)) {
    return ReleaseAction::kRunToStop;
  }
  // A latched solver in any other mode only gets its normal face back.
  if ((mode == kModeReplay || mode == kModePositionEditing) && s == slot::kMateSolver) {
    return ReleaseAction::kStopSolver;
  }
  return ReleaseAction::kRestoreFace;
}

}  // namespace sorvi
