// TForm1's position editing (mode 4): entering and leaving it, its twelve buttons, the
// right-click on a piece and the stand commands.
#include <QCursor>
#include <QMenu>

#include <QLabel>
#include <QListWidget>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/entry/position_editing.h"
#include "mainwindow/ui/main_window.h"
#include "model/sjis.h"
#include "model/text_helpers.h"
#include "printing/ui/pattern_dialogs.h"

namespace sorvi {

// These hooks are what RunEditingAction runs for buttons 1, 2 and 4.
void TForm1::ConnectPatterns() {
  hooks.loadPattern = [this] {
    std::optional<LoadedPattern> pattern = ChoosePatternToLoad(this, programFolder_, *messages_);
    if (!pattern) return;
    // Loading a pattern is recorded so it can be undone. The names are cleared because a pattern
    // brings none.
    editHistory_.Record(kifData_->pos);
    kifData_->SetUpFromPositionText(pattern->positionText);
    patternTitle_ = pattern->title;
    shown_.senteName.clear();
    shown_.goteName.clear();
    ShowNames();
  };
  hooks.savePattern = [this] {
    // The board is rebuilt from the piece entries before the position is written out.
    kifData_->RebuildBoard();
    SavePatternAs(this, programFolder_, kifData_->pos, *messages_);
  };
  hooks.deletePattern = [this] { DeleteChosenPattern(this, programFolder_, *messages_); };
}

void TForm1::StartPositionEditing() {
  StopAutomaticReplay();
  HideCommentWindow();
  editingNames_ = {shown_.senteName, shown_.goteName};
  trialBeforeEditing_ = replay_->InTrial();
  // Backup slot 5 holds the game that LeavePositionEditing restores with RestoreBackup(5); record
  // entry uses slot 4, so the two do not overlap.
  kifData_->SaveBackup(5);
  editHistory_.Clear();
  mode_ = kModePositionEditing;
  ShowReadingButton(false);
  pickUpOn_ = true;
  patternTitle_.clear();
  board_->SetUnusedStandShown(true);
  // The unused-piece stand takes the move list's place.
  controls_->MoveList()->hide();
  controls_->ListLabel()->hide();
  timePanel_->clear();
  infoPanel_->clear();
  SetRecordMenus(false);
  // The position on the board can still be written out.
  for (QAction* a : {menus_.positionExternal, menus_.positionStandard, menus_.positionClipboard}) {
    a->setEnabled(true);
  }
  EnableEntryMenus();
  SyncReplayState();
}

void TForm1::LeavePositionEditing() {
  // A piece still in hand is put back before the history is cleared and the backup restored.
  ReturnCarriedPiece();
  editHistory_.Clear();
  mode_ = kModeReplay;
  ShowReadingButton(true);
  pickUpOn_ = false;
  board_->SetUnusedStandShown(false);
  controls_->MoveList()->show();
  controls_->ListLabel()->show();
  kifData_->RestoreBackup(5);
  shown_.senteName = editingNames_.first;
  shown_.goteName = editingNames_.second;
  board_->ShowPosition(*kifData_);
  board_->MarkLastMove(*kifData_);
  ShowNames();
  ShowGameInformation();
  // The record menus come back only when a stored game is shown.
  SetRecordMenus(shown_.recordNumber != 0);
  SyncMoveList(true);
  UpdateTimePanel();
  EnableEntryMenus();
  SyncReplayState();
}

// slot is the button number 1..12; any other value does nothing. Cases that return skip the redraw
// at the end.
void TForm1::RunEditingAction(int slot) {
  ReturnCarriedPiece();
  Position& pos = kifData_->pos;
  // The steps that change the position can be taken back.
  if (slot == 3 || slot == 6 || slot == 9) editHistory_.Record(pos);
  switch (slot) {
    case 1:
      if (hooks.loadPattern) hooks.loadPattern();
      break;
    case 2:
      if (hooks.savePattern) hooks.savePattern();
      break;
    case 3:
      kifData_->ResetHeader(0);
      kifData_->SetUpStandard();
      break;
    case 4:
      if (hooks.deletePattern) hooks.deletePattern();
      break;
    case 5:
      if (hooks.search && hooks.search(false)) ShowGameList();
      return;
    case 6: {
      SwapSides(pos);
      // Real names change sides with the pieces; the generic pairs stay where they are.
      const std::string s = Trim(shown_.senteName), g = Trim(shown_.goteName);
      // Names are compared after trimming, against SJIS forms of the literals. For example, 先手/後手
      // stays put, while a pair of real names swaps.
      const bool generic = (s == Utf8ToSjisLossy(u8"先手") && g == Utf8ToSjisLossy(u8"後手")) ||
                           (s == Utf8ToSjisLossy(u8"下手") && g == Utf8ToSjisLossy(u8"上手"));
      if (!generic) std::swap(shown_.senteName, shown_.goteName);
      ShowNames();
      break;
    }
    case 7:
      LeavePositionEditing();
      return;
    case 8:
      // Toggles between 0 and 1; the names are redrawn for the new orientation.
      kifData_->flipped = kifData_->flipped ? 0 : 1;
      ShowNames();
      break;
    case 9:
      kifData_->SetUpForEditing();
      break;
    case 10:
      ShowGameList();
      return;
    case 11:
      if (hooks.mateSolver) hooks.mateSolver();
      return;
    case 12:
      if (hooks.diagramOutput) hooks.diagramOutput();
      return;
    default:
      return;
  }
  board_->ShowPosition(*kifData_);
}

void TForm1::EditingRightClick(const BoardHit& hit) {
  Position& pos = kifData_->pos;
  if (hit.target == BoardHit::Target::kSquare) {
    // While a piece is carried, only that piece can be turned over, and only on the square it was
    // lifted from; a click anywhere else is ignored.
    const int piece = carried_ != 0 ? carried_ : pos.EntryAt(hit.file, hit.rank);
    if (piece == 0 || (carried_ != 0 && !(carriedOrigin_.location == hit.file &&
                                          carriedOrigin_.rank == hit.rank))) {
      return;
    }
    editHistory_.Record(pos);
    TurnPieceOver(pos, piece);
    board_->ShowPosition(*kifData_);
    // The redraw drops the carried piece from view, so it is carried again.
    if (carried_ != 0) board_->CarryPiece(carried_);
    return;
  }
  // No stand menu opens while a piece is carried.
  if (hit.target == BoardHit::Target::kNothing || carried_ != 0) return;
  // The stand commands.
  QMenu menu(this);
  if (hit.target == BoardHit::Target::kPieceBox) {
    menu.addAction(QString::fromUtf8(u8"後手持駒へ移動(&G)"), this, [this] { MoveBoxToHand(kifData_->pos, 2); });
    menu.addAction(QString::fromUtf8(u8"先手持駒へ移動(&S)"), this, [this] { MoveBoxToHand(kifData_->pos, 1); });
  } else {
    const Side side = hit.side;
    menu.addAction(QString::fromUtf8(u8"不要駒置き場へ移動(&G)"), this,
                   [this, side] { MoveHandToBox(kifData_->pos, side); });
  }
  // The copy lets a step be recorded only if the chosen command changed the position text;
  // dismissing the menu leaves no undo step.
  const Position before = pos;
  // When standMenuHook is set, it replaces the pop-up, so the menu is never executed at the
  // cursor.
  if (standMenuHook) {
    standMenuHook(menu);
  } else {
    menu.exec(QCursor::pos());
  }
  if (before.PositionTextBody() != pos.PositionTextBody()) editHistory_.Record(before);
  board_->ShowPosition(*kifData_);
}

}  // namespace sorvi
