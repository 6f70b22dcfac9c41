// TForm1's automatic comment window: while a game of a plus database is replayed, the
// long-lived TFormComment shows the stored comment of the move, start or end the list
// selects, read-only, and hides where there is none. Its modal editing is in
// main_window_comments.cpp.
#include "database/comment_file.h"
#include "database/plus_index_file.h"
#include "mainwindow/replay/comment_follow.h"
#include "mainwindow/ui/form_comment.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

void TForm1::ConnectCommentWindow() {
  TFormComment* window = windows_.comment;
  if (window == nullptr) return;
  window->move(settings_.form.comLeft, settings_.form.comTop);
  if (options_.messages != nullptr) window->SetMessages(options_.messages);
  hooks.commentDialog = [this](int target) { OpenCommentDialog(target); };
  connect(window, &TFormComment::placed, this, [this](int left, int top) {
    settings_.form.comLeft = left;
    settings_.form.comTop = top;
  });
}

void TForm1::HideCommentWindow() {
  if (windows_.comment != nullptr) windows_.comment->hide();
}

void TForm1::CommentWindowFollows() {
  TFormComment* window = windows_.comment;
  if (window == nullptr || !replay_ || replay_->InTrial()) return;
  // コメント表示 switches the window off as a whole; AutoCom is the environment's choice.
  const bool stored = services_->IsPlusDatabase() && shown_.recordNumber != 0;
  if (!stored || !settings_.shogi.autoCom || !settings_.form.comment || EntryInProgress()) {
    window->hide();
    return;
  }
  const std::string database = services_->DatabasePath();
  // The start and end references may have changed since the game was opened.
  if (!GameBeingEntered()) {
    if (std::optional<PlusIndexRecord> fresh =
            ReadPlusIndexRecord(database, shown_.recordNumber, *messages_)) {
      shown_.plus = *fresh;
    }
  }
  const MoveLists& lists = replay_->Lists();
  const CommentSelection selection{&lists.Visible(),
                                   lists.Selection(),
                                   kifData_->moveCount,
                                   kifData_->currentMove,
                                   shown_.plus.startCommentNumber != 0,
                                   shown_.plus.endCommentNumber != 0};
  const std::optional<int> target = AutoCommentTarget(selection);
  if (!target) {
    window->hide();
    return;
  }
  if (replay_->RunningSlot() == slot::kAutoReplay && settings_.shogi.comWait) {
    StopAutomaticReplay();
  }
  const CommentSource source = CommentSourceOf(*target, *kifData_, shown_.plus);
  const std::string text =
      CutComment(ReadComment(database, source.file, source.number, *messages_));
  window->PrepareComment(FromSjis(CommentInfoLine(*target, kifData_->moveCount, lists.Full())),
                         FromSjis(text), false, source.seconds, *target != 0);
  window->ShowWithoutFocus();
}

}  // namespace sorvi
