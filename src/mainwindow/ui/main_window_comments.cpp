// TForm1's comment and time editing: the modal comment dialog for the start position, a
// move or the end of the game (list double click, Enter, right-clicks), and the batch
// time dialog opened by the game information dialog.
#include <QLabel>
#include <algorithm>

#include "database/comment_file.h"
#include "database/plus_index_file.h"
#include "mainwindow/comments/batch_times.h"
#include "mainwindow/comments/comment_targets.h"
#include "mainwindow/replay/comment_follow.h"
#include "mainwindow/ui/form_comment.h"
#include "mainwindow/ui/form_time.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

// Record entry runs, or the shown game is not stored yet: its comments are in the work
// file and its times in the entry's records.
bool TForm1::GameBeingEntered() const {
  if (entry_.inProgress || EntryInProgress()) return true;
  const DatabaseState* state = services_->OpenDatabaseState();
  return state != nullptr && shown_.recordNumber > state->gameCount;
}

CommentPlace TForm1::ShownCommentPlace() {
  CommentPlace place;
  place.database = services_->DatabasePath();
  place.beingEntered = GameBeingEntered();
  place.kif = kifData_.get();
  if (place.beingEntered) {
    place.plus = &entry_.plus;
    place.block = &entry_.block;
  } else {
    place.gameNumber = shown_.recordNumber;
    place.chainNumber = shown_.listEntry.chainNumber;
    place.plus = &shown_.plus;
  }
  return place;
}

void TForm1::OpenCommentDialog(int target) {
  TFormComment* dialog = windows_.comment;
  if (dialog == nullptr || !replay_ || !services_->IsPlusDatabase()) return;
  // A tried move is no move of the stored game.
  if (replay_->InTrial()) return;
  CommentPlace place = ShownCommentPlace();
  if (!place.beingEntered && shown_.recordNumber == 0) return;
  StopAutomaticReplay();
  const int count = kifData_->moveCount;
  if (target < 0) {
    target = count > 0 && replay_->Lists().Selection() == count ? count + 1 : kifData_->currentMove;
  }
  if (!IsCommentTarget(target, *kifData_)) return;
  if (!place.beingEntered) {
    // The start and end references may have changed since the game was opened.
    if (std::optional<PlusIndexRecord> fresh =
            ReadPlusIndexRecord(place.database, shown_.recordNumber, *messages_)) {
      shown_.plus = *fresh;
    }
  }
  const TargetComment current = CurrentComment(target, place, *messages_);
  dialog->PrepareComment(FromSjis(CommentInfoLine(target, count, replay_->Lists().Full())),
                         FromSjis(current.text), true, current.seconds, target != 0);
  const bool ok = dialog->RunModal();
  update();
  if (!ok) return;
  const std::string text = Utf8ToSjisLossy(dialog->ResultText().toStdString());
  const CommentEditResult kept =
      KeepCommentEdit(target, dialog->ResultTime(), text, place, *messages_);
  if (kept.comment.status == CommentStatus::kCommentsFull) {
    infoPanel_->setText(FromSjis(CommentsFullText()));
  }
  if (kept.marked) replay_->Lists().SetCommentMark(target - 1, *kept.marked);
  UpdateTimePanel();
  SyncMoveList(true);
}

bool TForm1::EditTimes(int recordNumber, PlusIndexRecord& plus,
                       const std::function<void(TFormTime&)>& timeDialogHook) {
  if (!services_->IsPlusDatabase()) return false;
  // Without test stand-ins the dialog centres its own message boxes on itself.
  const BatchTimeContext context{services_->DatabasePath(), options_.messages, options_.questions,
                                 timeDialogHook};
  const DatabaseState* state = services_->OpenDatabaseState();
  std::optional<BatchTimeGame> game;
  if (state != nullptr && recordNumber > state->gameCount) {
    // Not stored yet: the times of the record being entered.
    game.emplace();
    game->gameNumber = recordNumber;
    game->moveCount = kifData_->moveCount;
    game->plus = plus;
    // Only whether the game is a handicap game counts here.
    game->plus.handicap = kifData_->handicap != '0' ? std::max<std::uint8_t>(plus.handicap, 1) : 0;
    game->block = entry_.block;
    game->rows = replay_ ? replay_->Lists().Full() : std::vector<std::string>{};
  } else {
    game = ReadBatchTimeGame(context.idxPath, recordNumber, *messages_);
  }
  if (!game) return false;
  const std::optional<BatchTimeGame> updated = RunBatchTimeDialog(std::move(*game), context, this);
  if (!updated) return false;
  plus.endingTime = updated->plus.endingTime;
  plus.timeMode = updated->plus.timeMode;
  if (!updated->stored) entry_.block = updated->block;
  if (!updated->stored || recordNumber == shown_.recordNumber) {
    TakeBlockTimes(updated->block, *kifData_);
    if (replay_) {
      SyncMoveList(true);
      UpdateTimePanel();
    }
  }
  return true;
}

}  // namespace sorvi
