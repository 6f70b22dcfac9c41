// TForm1's record switcher: a right-click on the board in replay mode offers the five
// history slots and shows the chosen game again at the move it was left at.
#include "mainwindow/ui/form_kif_chg.h"
#include "mainwindow/ui/main_window.h"

namespace sorvi {

void TForm1::MainPanel1MouseUp() {
  if (!replay_ || mode_ != kModeReplay || EntryInProgress()) return;
  StopAutomaticReplay();
  TFormKifChg dialog(*kifData_, this);
  if (kifChgDialogHook) {
    kifChgDialogHook(dialog);
  } else {
    dialog.exec();
  }
  const int chosen = dialog.ChosenSlot();
  if (dialog.result() != QDialog::Accepted || chosen < 0 || !DiscardUnsavedRecord()) return;

  const int current = kifData_->currentSlot;
  if (kifData_->slots[static_cast<std::size_t>(current)].used == 1) {
    kifData_->SaveToSlot(current, shown_.recordNumber, shown_.keyLine, shown_.listEntry);
  }
  const HistorySlot& slot = kifData_->slots[static_cast<std::size_t>(chosen)];
  const std::string keyLine = slot.keyLine;
  const int leftAt = slot.counters.currentMove;
  // The game is read again, as stored, into the slot it came from (which makes the slot
  // current); a game that can't be read leaves the shown one as it was.
  if (!OpenGameInto(keyLine, chosen)) return;
  if (leftAt >= 1) {
    replay_->GoToStart();
    replay_->GoToMove(leftAt);
    ShowAfterJump();
  }
}

}  // namespace sorvi
