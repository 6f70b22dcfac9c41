// Replay of the shown game: stepping through the game record with the move lists
// following, automatic and fast replay, and the variation trial. The window draws what
// the results say; nothing here touches the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mainwindow/replay/move_lists.h"
#include "model/kif_data.h"

namespace sorvi {

enum class StepResult {
  kNothing,        // nothing to do
  kMoved,          // the position changed
  kAtEnd,          // already at the last move: the result line is selected
  kSelectionOnly,  // only the list selection moved (off the result line)
};

// What pressing the automatic (slot 1) or fast (slot 7) replay button does.
struct ReplayStart {
  bool running = false;  // replay now runs from that slot
  bool startTimer = false;
  int intervalMs = 0;
  bool stepNow = false;  // slot 1 makes its first step at once
};

// What a replay timer tick may find while the voice of the last move is still queued.
struct ReadingWait {
  bool readingOn = false;
  bool soundUsable = false;
  bool yomiWait = false;
  std::size_t queuedChars = 0;
};

class Replay {
 public:
  explicit Replay(TKifData& kif) : kif_(kif) {}

  TKifData& Kif() { return kif_; }
  const TKifData& Kif() const { return kif_; }
  MoveLists& Lists() { return lists_; }
  const MoveLists& Lists() const { return lists_; }

  // A new game (its full list) or none; replay and trial end.
  void Load(std::vector<std::string> fullList);
  void Clear();

  // ownDatabase: the game comes from the system's own database, so the result line may
  // join a one-by-one list at the end.
  StepResult StepForward(bool ownDatabase = true);
  StepResult StepBack();
  // List click: move selection + 1; End: the last visible row.
  void GoToRow(int row);
  void GoToLastRow();
  void GoToStart();
  // Position n (clipped to the record), as after the key line's first ply.
  void GoToMove(int n);

  // --- automatic and fast replay ------------------------------------------------
  // Slot 1 or 7 was pressed (or pressed again) with replay speed step `speed`.
  ReplayStart PressReplay(int slot, int speed);
  void StopReplay() { runningSlot_ = 0; }
  int RunningSlot() const { return runningSlot_; }
  // A tick waits while the reading of the last move is still being played.
  static bool TickWaits(const ReadingWait& wait);

  // --- variation trial ------------------------------------------------------------
  bool InTrial() const { return inTrial_; }
  // Keeps the record (backup area 3) and cuts it to the move shown.
  void BeginTrial();
  // Gives the kept record back.
  void EndTrial();

 private:
  TKifData& kif_;
  MoveLists lists_;
  int runningSlot_ = 0;
  bool inTrial_ = false;
  int trialStart_ = 0;
};

}  // namespace sorvi
