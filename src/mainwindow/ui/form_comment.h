// The move comment dialog; lives for the whole run beside the main window. Modal and
// editable, it edits the comment and time of a move, the start position or the end of
// the game; display-only and without the focus, it is the automatic comment window
// that follows the replay.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "model/user_messages.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace sorvi {

class MessageBoxes;

class TFormComment : public QDialog {
  Q_OBJECT
 public:
  explicit TFormComment(QWidget* parent = nullptr);
  ~TFormComment() override;

  // Where the input messages and the close questions go; empty: message boxes centred
  // on the dialog.
  void SetMessages(UserMessages* messages) { messages_ = messages; }

  // Fills the dialog: editable (caption "指し手コメント入力") or display-only ("指し手
  // コメント表示"). `timeEnabled` is false for the start position, which has no time.
  void PrepareComment(const QString& info, const QString& text, bool editable, int seconds,
                      bool timeEnabled);
  // Shows the display-only window without taking the focus from the main window.
  void ShowWithoutFocus();
  // Shows the prepared dialog modally; true on OK, with ResultTime() and ResultText().
  bool RunModal();
  // Answers the modal dialog instead of the user (tests).
  std::function<void(TFormComment&)> modalHook;

  int ResultTime() const { return resultTime_; }
  QString ResultText() const { return resultText_; }

  QLabel* InfoLine() const { return info_; }
  QPlainTextEdit* Memo() const { return memo_; }
  QLineEdit* MinutesField() const { return minutes_; }
  QLineEdit* SecondsField() const { return seconds_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  bool Editable() const { return editable_; }

  void OkBtnClick();

 Q_SIGNALS:
  // The window was moved by the user or closed: where it stands (ComLeft, ComTop).
  void placed(int left, int top);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  bool HandOnReplayKey(QKeyEvent* event);
  void FormActivate();
  bool FormCloseQuery();
  UserMessages& Messages();
  void Step(QLineEdit* field, int maximum, int by);
  QWidget* UpDown(QLineEdit* field, int maximum, const char* name);

  QWidget* panel_;
  QLabel* info_;
  QLineEdit* minutes_;
  QLineEdit* seconds_;
  QWidget* minutesUpDown_ = nullptr;
  QWidget* secondsUpDown_ = nullptr;
  QPlainTextEdit* memo_;
  QPushButton* ok_;
  QPushButton* cancel_;
  std::unique_ptr<MessageBoxes> ownMessages_;
  UserMessages* messages_ = nullptr;
  bool editable_ = false;
  bool justPrepared_ = false;
  bool timeModified_ = false;
  bool accepting_ = false;  // OK passed its checks: no close question
  int resultTime_ = 0;
  QString resultText_;
};

}  // namespace sorvi
