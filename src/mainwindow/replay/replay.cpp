/*
 * Drives replay of the loaded game (stepping, jumping, automatic and fast replay, and variation
 * trials), keeping kif_ and lists_ in step. runningSlot_ names the running replay button, with 0
 * meaning none. It is cleared when the end is reached, a game is loaded or a trial begins. A trial
 * saves kif_ to backup area 3 and remembers its starting move. Stepping back in a trial removes
 * the tried move and cannot go before that start.
 */
#include "mainwindow/replay/replay.h"

#include <algorithm>

#include "mainwindow/replay/operation_buttons.h"
#include "mainwindow/startup_rules.h"

namespace sorvi {

namespace {

constexpr int kTrialArea = 3;
constexpr std::size_t kQueuedCharsToWait = 4;

}  // namespace

void Replay::Load(std::vector<std::string> fullList) {
  runningSlot_ = 0;
  inTrial_ = false;
  lists_.Fill(std::move(fullList));
}

void Replay::Clear() { Load({}); }

StepResult Replay::StepForward(bool ownDatabase) {
  if (kif_.currentMove < kif_.moveCount) {
    if (!kif_.StepForward()) return StepResult::kNothing;
    lists_.StepForwardTo(kif_.currentMove);
    return StepResult::kMoved;
  }
  if (kif_.moveCount == 0) return StepResult::kNothing;
  // Reaching the end stops a running replay.
  runningSlot_ = 0;
  // The result line is appended in one-by-one mode only for the own database and outside a trial.
  lists_.ShowResultLine(kif_.moveCount, ownDatabase && !inTrial_);
  return StepResult::kAtEnd;
}

StepResult Replay::StepBack() {
  // With the result line (row moveCount) selected, stepping back only moves the selection to the
  // last move row; the position stays.
  if (kif_.moveCount > 0 && lists_.Selection() == kif_.moveCount) {
    lists_.Select(kif_.moveCount - 1);
    return StepResult::kSelectionOnly;
  }
  if (inTrial_ && kif_.currentMove <= trialStart_) return StepResult::kNothing;
  if (kif_.currentMove <= 0 || !kif_.StepBack()) return StepResult::kNothing;
  if (inTrial_) {
    // The tried move is dropped.
    kif_.moveCount = kif_.currentMove;
    lists_.DropLastMove();
  } else {
    lists_.StepBackTo(kif_.currentMove);
  }
  return StepResult::kMoved;
}

void Replay::GoToRow(int row) {
  if (row < 0) return;
  GoToMove(row + 1);
  // The result line stays selected when it was clicked.
  lists_.Select(std::min(row, static_cast<int>(lists_.Visible().size()) - 1));
}

void Replay::GoToLastRow() { GoToRow(static_cast<int>(lists_.Visible().size()) - 1); }

void Replay::GoToStart() {
  kif_.GoToStart();
  lists_.Select(-1);
  lists_.SetTopRow(0);
}

void Replay::GoToMove(int n) {
  if (n <= 0) return;
  kif_.GoToMove(n);
  lists_.ShowMove(kif_.currentMove, true);
}

ReplayStart Replay::PressReplay(int slot, int speed) {
  ReplayStart start;
  if (kif_.moveCount == 0) return start;
  // Pressing the running slot again stops it.
  if (runningSlot_ == slot) {
    runningSlot_ = 0;
    return start;
  }
  runningSlot_ = slot;
  start.running = true;
  const int interval = ReplayIntervalMs(speed);
  if (slot == slot::kFastReplay) {
    // Fast replay ticks at half the interval, for example 500 ms for 1000, and waits for the
    // timer. Automatic replay steps at once and starts the timer only if moves remain.
    start.intervalMs = interval / 2;
    start.startTimer = true;
  } else {
    start.intervalMs = interval;
    start.startTimer = kif_.currentMove < kif_.moveCount;
    start.stepNow = true;
  }
  return start;
}

bool Replay::TickWaits(const ReadingWait& wait) {
  // A tick waits only while reading is on and usable, waiting is asked for, and at least 4
  // characters of file names are still queued.
  return wait.readingOn && wait.soundUsable && wait.yomiWait &&
         wait.queuedChars >= kQueuedCharsToWait;
}

void Replay::BeginTrial() {
  if (inTrial_) return;
  runningSlot_ = 0;
  kif_.SaveBackup(kTrialArea);
  inTrial_ = true;
  trialStart_ = kif_.currentMove;
  // Moves after the current one are dropped from the count, so tried moves take their place.
  kif_.moveCount = kif_.currentMove;
  lists_.BeginTrial(kif_.currentMove);
}

void Replay::EndTrial() {
  if (!inTrial_) return;
  // kif_ is restored before the lists are rebuilt, so the lists use the restored current move.
  kif_.RestoreBackup(kTrialArea);
  inTrial_ = false;
  lists_.EndTrial(kif_.currentMove);
}

}  // namespace sorvi
