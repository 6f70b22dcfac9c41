// The move comment window; lives for the whole run beside the main window. Until the
// comment dialog's editing comes, it serves as the display-only window that follows the
// replay: the information line, the move's time and the comment, read-only.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace sorvi {

class TFormComment : public QDialog {
  Q_OBJECT
 public:
  explicit TFormComment(QWidget* parent = nullptr);

  // Fills the display-only form (caption "指し手コメント表示"); `timeShown` is false for
  // the start position, which has no time.
  void PrepareDisplay(const QString& info, const QString& text, int seconds, bool timeShown);
  // Shows the window without taking the focus from the main window.
  void ShowWithoutFocus();

  QLabel* InfoLine() const { return info_; }
  QPlainTextEdit* Memo() const { return memo_; }

 Q_SIGNALS:
  // The window was moved by the user or closed: where it stands (ComLeft, ComTop).
  void placed(int left, int top);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool HandOnReplayKey(QKeyEvent* event);

  QWidget* panel_;
  QLabel* info_;
  QSpinBox* minutes_;
  QSpinBox* seconds_;
  QPlainTextEdit* memo_;
};

}  // namespace sorvi
