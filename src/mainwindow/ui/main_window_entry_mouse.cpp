// TForm1's mouse on the board while a record is entered, a variation tried or a position
// edited: a piece is picked up where the button goes down and put down where it comes
// up; let go on its own place, it floats under the cursor until the next click.
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/entry/position_editing.h"
#include "mainwindow/ui/form_nari_chk.h"
#include "mainwindow/ui/main_window.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr char8_t kRecordFull[] =
    u8"\rこれ以上の指し手は入力できません！\r\r中断または終局させて下さい。";

// The rule questions of an entered move, as dialogs over the main window.
class WindowMoveRules : public MoveRulesUi {
 public:
  WindowMoveRules(TForm1& window, Questions& questions, const BoardView& board)
      : window_(window), questions_(questions), board_(board) {}

  bool ConfirmIllegalMove(const std::string& question) override {
    return questions_.Ask(MessageKind::kWarning, Buttons::kYesCancel, question) == Answer::kYes;
  }

  char ChoosePromotion(PieceKind kind) override {
    if (window_.promotionHook) return window_.promotionHook(kind);
    if (!board_.Artwork().HasPieceSet()) return '+';
    const PieceImages& images = board_.Artwork().Pieces();
    const PieceKind own = OwnerOf(kind) == 1 ? kind : static_cast<PieceKind>(kind - kind::kSide2Offset);
    TFormNariChk dialog(images.Image(own), images.Image(own + 1), &window_);
    dialog.move(window_.geometry().center() - dialog.rect().center());
    dialog.exec();
    return dialog.Choice();
  }

 private:
  TForm1& window_;
  Questions& questions_;
  const BoardView& board_;
};

bool SamePlace(const PieceEntry& origin, const BoardHit& hit) {
  switch (hit.target) {
    case BoardHit::Target::kSquare:
      return origin.location == hit.file && origin.rank == hit.rank;
    case BoardHit::Target::kHand:
      return origin.location == (hit.side == 1 ? location::kSide1Hand : location::kSide2Hand) &&
             origin.rank == hit.handKind;
    case BoardHit::Target::kPieceBox:
      return origin.location == location::kPieceBox && origin.rank == hit.handKind;
    case BoardHit::Target::kNothing:
      break;
  }
  return false;
}

}  // namespace

bool TForm1::MovesByMouse() const {
  return pickUpOn_ && mode_ == kModeReplay && (entry_.inProgress || replay_->InTrial());
}

void TForm1::BoardPressed(const BoardHit& hit, Qt::MouseButton button) {
  if (!replay_ || mateSolverRunning_) return;
  const bool editing = mode_ == kModePositionEditing;
  if (button == Qt::RightButton) {
    if (editing) {
      EditingRightClick(hit);
    } else if (entry_.inProgress && carried_ == 0) {
      OpenCommentDialog();
    }
    return;
  }
  if (button != Qt::LeftButton || (!editing && !MovesByMouse())) return;
  if (carried_ != 0) {  // a floating piece is put down by the next click
    PutCarriedPiece(hit);
    return;
  }
  if (!editing && EntryRecordFull(*kifData_, CurrentKind())) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kRecordFull));
    return;
  }
  const int piece = PieceUnder(kifData_->pos, hit);
  if (piece == 0 || (!editing && !MayPickUpForMove(*kifData_, piece))) return;
  carried_ = piece;
  carriedOrigin_ = kifData_->pos.pieces[static_cast<std::size_t>(piece)];
  kifData_->pos.pieces[0] = carriedOrigin_;
  carriedFloats_ = false;
  board_->CarryPiece(piece);
}

void TForm1::BoardReleased(const BoardHit& hit, Qt::MouseButton button) {
  if (button != Qt::LeftButton || carried_ == 0 || carriedFloats_) return;
  if (SamePlace(carriedOrigin_, hit)) {
    carriedFloats_ = true;  // it follows the cursor until the next click
    return;
  }
  PutCarriedPiece(hit);
}

void TForm1::ReturnCarriedPiece() {
  if (carried_ == 0) return;
  carried_ = 0;
  carriedFloats_ = false;
  board_->EndCarry();
  board_->ShowPosition(*kifData_);
  board_->MarkLastMove(*kifData_);
}

void TForm1::PutCarriedPiece(const BoardHit& hit) {
  const int piece = carried_;
  const PieceEntry origin = carriedOrigin_;
  carried_ = 0;
  carriedFloats_ = false;
  board_->EndCarry();
  if (mode_ == kModePositionEditing) {
    const Position before = kifData_->pos;
    if (PutDownInEditing(kifData_->pos, piece, origin, hit)) editHistory_.Record(before);
    board_->ShowPosition(*kifData_);
    return;
  }
  if (hit.target != BoardHit::Target::kSquare) {
    ReturnCarriedPiece();
    board_->ShowPosition(*kifData_);
    board_->MarkLastMove(*kifData_);
    return;
  }
  MakeEnteredMove(piece, hit.file, hit.rank);
}

void TForm1::MakeEnteredMove(int piece, int file, int rank) {
  WindowMoveRules rules(*this, *questions_, *board_);
  const std::optional<std::string> code = EnteredMoveCode(*kifData_, piece, file, rank, rules);
  if (!code || !EnterMoveCode(*code)) {
    board_->ShowPosition(*kifData_);
    board_->MarkLastMove(*kifData_);
    return;
  }
  redoMoves_.clear();
}

bool TForm1::EnterMoveCode(const std::string& code) {
  const int next = kifData_->currentMove + 1;
  const int countBefore = kifData_->moveCount;
  const bool sameAsStored = next <= countBefore && kifData_->Move(next)->Code() == code;
  if (!StoreEnteredMove(*kifData_, code)) return false;
  if (entry_.inProgress && !sameAsStored) TakeLiveMoveTime();
  MoveLists& lists = replay_->Lists();
  if (!sameAsStored) {
    const bool cut = static_cast<int>(lists.Full().size()) >= next;
    lists.PutEnteredMove(next, NextMoveText(*kifData_));
    if (entry_.inProgress) entry_.modified = true;
    SyncMoveList(cut);
  }
  // Played again with the replay's effects, so that entering looks like replaying.
  board_->ShowPosition(*kifData_);
  StepForwardShown();
  // A live broadcast saves each move and then asks whether to send it.
  if (entry_.inProgress && settings_.dialogs.ftpFunc && settings_.dialogs.ftpAuto) {
    if (kifData_->moveCount > 0) SaveBroadcastRecord();
    StartBroadcastQuestion();
  }
  return true;
}

void TForm1::UndoStep() {
  ReturnCarriedPiece();
  if (mode_ == kModePositionEditing) {
    if (const std::optional<Position> back = editHistory_.Undo(kifData_->pos)) {
      kifData_->pos = *back;
      board_->ShowPosition(*kifData_);
    }
    return;
  }
  // During entry the last move goes, kept for a redo.
  const int last = kifData_->moveCount;
  if (!entry_.inProgress || last == 0 || kifData_->currentMove != last) return;
  redoMoves_.emplace_back(kifData_->Move(last)->Code());
  StepBackShown();
  kifData_->moveCount = static_cast<std::int16_t>(kifData_->currentMove);
  replay_->Lists().CutAfter(kifData_->moveCount);
  SyncMoveList(true);
  entry_.modified = true;
}

void TForm1::RedoStep() {
  ReturnCarriedPiece();
  if (mode_ == kModePositionEditing) {
    if (const std::optional<Position> again = editHistory_.Redo(kifData_->pos)) {
      kifData_->pos = *again;
      board_->ShowPosition(*kifData_);
    }
    return;
  }
  if (!entry_.inProgress || redoMoves_.empty() || kifData_->currentMove != kifData_->moveCount) {
    return;
  }
  const std::string code = redoMoves_.back();
  redoMoves_.pop_back();
  EnterMoveCode(code);
}

DatabaseKind TForm1::CurrentKind() const {
  return services_->IsPlusDatabase() ? DatabaseKind::kPlus : DatabaseKind::kPlain;
}

}  // namespace sorvi
