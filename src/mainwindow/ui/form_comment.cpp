#include "mainwindow/ui/form_comment.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sorvi {

namespace {

constexpr int kDisplayClientHeight = 134;
constexpr int kClientWidth = 360;
constexpr int kMaxMinutes = 999;

// Keys the display-only window hands to the main window, so that replay goes on while
// the comment window has the focus.
bool IsReplayKey(int key) {
  return key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right ||
         key == Qt::Key_Up || key == Qt::Key_Down;
}

QSpinBox* TimeField(int maximum) {
  auto* field = new QSpinBox;
  field->setRange(0, maximum);
  field->setWrapping(true);
  field->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return field;
}

}  // namespace

TFormComment::TFormComment(QWidget* parent)
    : QDialog(parent),
      panel_(new QWidget(this)),
      info_(new QLabel(panel_)),
      minutes_(TimeField(kMaxMinutes)),
      seconds_(TimeField(59)),
      memo_(new QPlainTextEdit(this)) {
  setObjectName("TFormComment");
  setWindowTitle(QString::fromUtf8(u8"指し手コメント入力"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setAttribute(Qt::WA_ShowWithoutActivating);
  info_->setObjectName("CommentInfo");
  memo_->setObjectName("CommentMemo");
  memo_->installEventFilter(this);
  auto* time = new QHBoxLayout;
  time->addWidget(new QLabel(QString::fromUtf8(u8"消費時間"), panel_));
  time->addWidget(minutes_);
  time->addWidget(new QLabel(QString::fromUtf8(u8"分"), panel_));
  time->addWidget(seconds_);
  time->addWidget(new QLabel(QString::fromUtf8(u8"秒"), panel_));
  time->addStretch();
  auto* top = new QVBoxLayout(panel_);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(info_);
  top->addLayout(time);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addWidget(memo_, 1);
}

void TFormComment::PrepareDisplay(const QString& info, const QString& text, int seconds,
                                  bool timeShown) {
  memo_->setPlainText(text);
  memo_->moveCursor(QTextCursor::Start);
  memo_->document()->setModified(false);
  memo_->setReadOnly(true);
  info_->setText(info);
  minutes_->setValue(seconds / 60);
  seconds_->setValue(seconds % 60);
  // Shown, not edited: the fields stay readable; the start position has no time.
  for (QSpinBox* field : {minutes_, seconds_}) {
    field->setReadOnly(true);
    field->setEnabled(timeShown);
  }
  setWindowTitle(QString::fromUtf8(u8"指し手コメント表示"));
  resize(kClientWidth, kDisplayClientHeight);
  if (isVisible()) raise();
}

void TFormComment::ShowWithoutFocus() {
  if (!isVisible()) show();
}

bool TFormComment::HandOnReplayKey(QKeyEvent* event) {
  if (!memo_->isReadOnly() || !IsReplayKey(event->key()) || parentWidget() == nullptr) {
    return false;
  }
  parentWidget()->activateWindow();
  QApplication::sendEvent(parentWidget(), event);
  return true;
}

bool TFormComment::eventFilter(QObject* watched, QEvent* event) {
  if (watched == memo_ && event->type() == QEvent::KeyPress &&
      HandOnReplayKey(static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormComment::keyPressEvent(QKeyEvent* event) {
  if (!HandOnReplayKey(event)) QDialog::keyPressEvent(event);
}

void TFormComment::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (isVisible()) Q_EMIT placed(x(), y());
}

void TFormComment::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  Q_EMIT placed(x(), y());
}

}  // namespace sorvi
