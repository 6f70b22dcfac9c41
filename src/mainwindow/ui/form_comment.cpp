/*
 * Builds and drives the move comment dialog: an info line, minute and second fields with up-down
 * arrows, a memo, and OK and Cancel buttons. PrepareComment fills every widget and switches
 * between the editable and display-only forms, and the next showEvent calls FormActivate, which
 * clears the time flag once and focuses the memo. RunModal runs the dialog, or hands it to
 * modalHook, and OkBtnClick checks the fields through CheckCommentInput before accepting. Cancel,
 * Esc and the close box go through reject, which asks FormCloseQuery when the memo or the time was
 * changed. In the display-only form, replay keys are passed on to the parent window.
 */
#include "mainwindow/ui/form_comment.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "mainwindow/comments/comment_input.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Sizes passed to resize() in PrepareComment; both forms share the width, and the editable form is
// taller.
constexpr int kEditClientHeight = 170;
constexpr int kDisplayClientHeight = 134;
constexpr int kClientWidth = 360;

// Keys the display-only window hands to the main window, so that replay goes on while
// the comment window has the focus.
bool IsReplayKey(int key) {
  return key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right ||
         key == Qt::Key_Up || key == Qt::Key_Down;
}

// The field is created without a parent and joins the dialog when the constructor's time layout is
// installed.
QLineEdit* TimeField(const char* name) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(40);
  return field;
}

// Converts field text from UTF-8 to Shift-JIS, the bytes that ReadTimeField and CheckCommentInput
// take; characters the lossy conversion cannot map are lost.
std::string Sjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

}  // namespace

// Members are initialised in declaration order, so panel_ exists before info_ is parented to it
// and before UpDown adds its arrows to panel_.
TFormComment::TFormComment(QWidget* parent)
    : QDialog(parent),
      panel_(new QWidget(this)),
      info_(new QLabel(panel_)),
      minutes_(TimeField("EdMin")),
      seconds_(TimeField("EdSec")),
      memo_(new QPlainTextEdit(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), this)) {
  setObjectName("TFormComment");
  setWindowTitle(QString::fromUtf8(u8"指し手コメント入力"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // This starting value is overwritten by every PrepareComment call according to the form it
  // prepares.
  setAttribute(Qt::WA_ShowWithoutActivating);
  info_->setObjectName("CommentInfo");
  memo_->setObjectName("CommentMemo");
  // The filter lets HandOnReplayKey see keys typed in the memo before the memo uses them.
  memo_->installEventFilter(this);
  ok_->setObjectName("OkBtn");
  // Enter outside the memo presses OK; autoDefault is off on both buttons, so focusing Cancel does
  // not make Cancel the Enter target.
  ok_->setDefault(true);
  ok_->setAutoDefault(false);
  cancel_->setObjectName("CancelBtn");
  cancel_->setAutoDefault(false);
  minutesUpDown_ = UpDown(minutes_, kMaxTimeMinutes, "UpDownMin");
  // Seconds step within 0..59; minutes step up to kMaxTimeMinutes.
  secondsUpDown_ = UpDown(seconds_, 59, "UpDownSec");
  for (QLineEdit* field : {minutes_, seconds_}) {
    // textEdited fires only for typing, not for setText, so filling the fields in PrepareComment
    // does not mark the time as changed.
    connect(field, &QLineEdit::textEdited, this, [this] { timeModified_ = true; });
  }
  connect(ok_, &QPushButton::clicked, this, &TFormComment::OkBtnClick);
  // Connects to the overridden reject, so Cancel also asks the close question.
  connect(cancel_, &QPushButton::clicked, this, &TFormComment::reject);

  auto* time = new QHBoxLayout;
  time->addWidget(new QLabel(QString::fromUtf8(u8"消費時間"), panel_));
  time->addWidget(minutes_);
  time->addWidget(minutesUpDown_);
  time->addWidget(new QLabel(QString::fromUtf8(u8"分"), panel_));
  time->addWidget(seconds_);
  time->addWidget(secondsUpDown_);
  time->addWidget(new QLabel(QString::fromUtf8(u8"秒"), panel_));
  time->addStretch();
  auto* top = new QVBoxLayout(panel_);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(info_);
  top->addLayout(time);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  // Stretch factor 1 gives the memo all the extra height when the window grows.
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
}

TFormComment::~TFormComment() = default;

// An up-down beside a time field: steps the number the field holds (0 when it holds
// none), wrapping at both ends.
QWidget* TFormComment::UpDown(QLineEdit* field, int maximum, const char* name) {
  auto* box = new QWidget(panel_);
  box->setObjectName(name);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The up arrow adds 1 and the down arrow subtracts 1; auto-repeat keeps stepping while an arrow
  // is held down.
  for (const int by : {1, -1}) {
    auto* arrow = new QToolButton(box);
    arrow->setArrowType(by > 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(16, 10);
    arrow->setAutoRepeat(true);
    connect(arrow, &QToolButton::clicked, this,
            [this, field, maximum, by] { Step(field, maximum, by); });
    column->addWidget(arrow);
  }
  return box;
}

void TFormComment::Step(QLineEdit* field, int maximum, int by) {
  // Example with maximum 59: a field holding 59 steps up to 60, which wraps to 0; an empty field
  // reads as 0, and down gives -1, which wraps to 59.
  int value = ReadTimeField(Sjis(field->text())).value_or(0) + by;
  if (value > maximum) value = 0;
  if (value < 0) value = maximum;
  field->setText(QString::number(value));
  // setText emits no textEdited, so a step marks the time as changed here itself.
  timeModified_ = true;
}

UserMessages& TFormComment::Messages() {
  // A sink set through SetMessages wins; otherwise one MessageBoxes parented to the dialog is made
  // on first use and reused.
  if (messages_ != nullptr) return *messages_;
  if (!ownMessages_) ownMessages_ = std::make_unique<MessageBoxes>(this);
  return *ownMessages_;
}

void TFormComment::PrepareComment(const QString& info, const QString& text, bool editable,
                                  int seconds, bool timeEnabled) {
  editable_ = editable;
  // Stored lines end in CR LF; the memo keeps plain line breaks.
  memo_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Clearing the modified flag after filling the memo keeps the filled text from counting as a
  // change in FormCloseQuery.
  memo_->moveCursor(QTextCursor::Start);
  memo_->document()->setModified(false);
  memo_->setReadOnly(!editable);
  info_->setText(info);
  // Example: 125 seconds gives 2 in the minutes field and 5 in the seconds field.
  minutes_->setText(QString::number(seconds / 60));
  seconds_->setText(QString::number(seconds % 60));
  for (QWidget* w : {static_cast<QWidget*>(minutes_), static_cast<QWidget*>(seconds_),
                     minutesUpDown_, secondsUpDown_}) {
    w->setEnabled(timeEnabled);
  }
  // Disabling the panel also disables the info line and the time fields in the display-only form.
  panel_->setEnabled(editable);
  for (QWidget* w : {static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_), minutesUpDown_,
                     secondsUpDown_}) {
    w->setVisible(editable);
  }
  // Only the display-only window shows without activating, so the main window keeps the focus
  // while replay runs.
  setAttribute(Qt::WA_ShowWithoutActivating, !editable);
  setWindowTitle(editable ? QString::fromUtf8(u8"指し手コメント入力")
                          : QString::fromUtf8(u8"指し手コメント表示"));
  resize(kClientWidth, editable ? kEditClientHeight : kDisplayClientHeight);
  // justPrepared_ lets the next show run FormActivate once for this content.
  justPrepared_ = true;
  timeModified_ = false;
  // A window that is already showing only comes to the front; a hidden one is shown later by
  // ShowWithoutFocus or RunModal.
  if (isVisible()) raise();
}

void TFormComment::ShowWithoutFocus() {
  if (!isVisible()) show();
}

bool TFormComment::RunModal() {
  // Hiding first lets exec() show the dialog afresh, and a hook that closes it without accepting
  // still reads as Rejected.
  hide();
  setResult(QDialog::Rejected);
  if (!modalHook) return exec() == QDialog::Accepted;
  show();
  // The hook drives the dialog that is now showing; it is hidden afterwards if the hook left it
  // open, and the result is read from the dialog.
  modalHook(*this);
  if (isVisible()) hide();
  return result() == QDialog::Accepted;
}

void TFormComment::FormActivate() {
  // Runs on every show but acts only after a PrepareComment call; a disabled panel means the
  // display-only form, where the memo is not focused.
  if (!justPrepared_) return;
  // Filling the fields is no change by the user.
  timeModified_ = false;
  justPrepared_ = false;
  if (panel_->isEnabled()) memo_->setFocus();
}

void TFormComment::OkBtnClick() {
  const CommentInput input =
      CheckCommentInput(Sjis(minutes_->text()), Sjis(seconds_->text()), Sjis(memo_->toPlainText()));
  // resultTime_ is set even when the check fails; only resultText_ waits for a clean input.
  resultTime_ = input.seconds;
  if (input.error != CommentInputError::kNone) {
    Messages().Show(MessageKind::kWarning, CommentInputMessage(input.error));
    // A time error puts the focus on the minutes field, and any other error puts it on the memo,
    // so the user lands on the field to correct.
    if (input.error == CommentInputError::kTime) {
      minutes_->setFocus();
    } else {
      memo_->setFocus();
    }
    return;
  }
  resultText_ = FromSjis(input.text);
  // The accepted contents no longer count as changes for a later close question.
  memo_->document()->setModified(false);
  timeModified_ = false;
  accept();
}

bool TFormComment::FormCloseQuery() {
  // A memo change is asked about first; a time change is asked about only in the editable form;
  // with neither change the dialog closes without a question.
  if (memo_->document()->isModified()) return Messages().Confirm(kCommentChangedQuestion);
  if (editable_ && timeModified_) return Messages().Confirm(kCommentTimeChangedQuestion);
  return true;
}

// Cancel, Esc and the close box end here.
void TFormComment::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

bool TFormComment::HandOnReplayKey(QKeyEvent* event) {
  // Keys are passed on only in the display-only form, only the replay keys, and only when a parent
  // exists. The parent is activated and gets the same event, and true tells the caller to stop the
  // event here.
  if (editable_ || !IsReplayKey(event->key()) || parentWidget() == nullptr) return false;
  parentWidget()->activateWindow();
  QApplication::sendEvent(parentWidget(), event);
  return true;
}

bool TFormComment::eventFilter(QObject* watched, QEvent* event) {
  // Catches replay keys typed in the memo, which would otherwise move its cursor.
  if (watched == memo_ && event->type() == QEvent::KeyPress &&
      HandOnReplayKey(static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormComment::keyPressEvent(QKeyEvent* event) {
  // Covers keys that reach the dialog itself rather than the memo.
  if (!HandOnReplayKey(event)) QDialog::keyPressEvent(event);
}

void TFormComment::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // Moves are reported only while the window is visible, so layout and resize before the first
  // show are not reported.
  if (isVisible()) Q_EMIT placed(x(), y());
}

void TFormComment::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Every hide reports the last position, including the hides in RunModal.
  Q_EMIT placed(x(), y());
}

void TFormComment::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormActivate runs after the base show so that setFocus acts on a visible memo.
  FormActivate();
}

}  // namespace sorvi
