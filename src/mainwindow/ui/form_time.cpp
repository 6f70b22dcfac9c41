/*
 * Runs the 消費時間一括入力 dialog over a BatchTimes object that holds one game's times, one list row per
 * entry. PrepareTimes loads the game and fills the list; choosing a row copies its time into the
 * minute and second fields, and 設定, Enter or Down write the fields back through BatchFieldTime and
 * SetTimeOfRow. Keys in the fields and the list pass through an event filter to FormKeyDown. 更新
 * saves through UpdateBatchTimes and sets Updated, and RunBatchTimeDialog returns the edited game
 * only then. EditStoredGameTimes reads a stored game, runs the dialog, and copies the ending time
 * and time mode into the caller's record.
 */
#include "mainwindow/ui/form_time.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr int kFieldWidth = 3;  // characters kept when a field is left

// The validator owned by the field admits only digit strings, including the empty string, so the
// fields never hold other characters.
QLineEdit* TimeField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(44);
  // Digits only; Backspace stays an editing key.
  field->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
  return field;
}

// Converts to the Shift-JIS bytes that BatchFieldTime parses; characters that cannot be mapped are
// lost.
std::string Sjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

}  // namespace

// The radio buttons start without a parent and are reparented when the group's layout takes them.
TFormTime::TFormTime(const BatchTimeContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      timeBtn1_(new QRadioButton(QString::fromUtf8(u8"通常方式　　　　　（一手毎入力）"))),
      timeBtn2_(new QRadioButton(QString::fromUtf8(u8"チェスクロック方式（通計入力）"))),
      list_(new QListWidget(this)),
      totals_(new QWidget(this)),
      firstTotal_(new QLabel(totals_)),
      secondTotal_(new QLabel(totals_)),
      minutes_(TimeField("EdMin", this)),
      seconds_(TimeField("EdSec", this)),
      setBtn_(new QPushButton(QString::fromUtf8(u8"設定"), this)),
      updateBtn_(new QPushButton(QString::fromUtf8(u8"更新"), this)),
      closeBtn_(new QPushButton(QString::fromUtf8(u8"閉じる"), this)) {
  setObjectName("TFormTime");
  setWindowTitle(QString::fromUtf8(u8"消費時間一括入力"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  timeBtn1_->setObjectName("TimeBtn1");
  timeBtn2_->setObjectName("TimeBtn2");
  list_->setObjectName("KifBox1");
  // A fixed-pitch font gives every character the same width in the row text.
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setStyleSheet(
      QStringLiteral("QListWidget::item:selected { background: aqua; color: black; }"));
  list_->setMinimumHeight(240);
  setBtn_->setObjectName("SetBtn");
  setBtn_->setDefault(true);
  updateBtn_->setObjectName("UpDateBtn");
  // Only 設定 is the default button, so Enter outside the filtered widgets presses it.
  updateBtn_->setAutoDefault(false);
  closeBtn_->setObjectName("CloseBtn");
  closeBtn_->setAutoDefault(false);

  auto* group = new QGroupBox(QString::fromUtf8(u8"時間入力形式"), this);
  auto* modes = new QVBoxLayout(group);
  modes->addWidget(timeBtn1_);
  modes->addWidget(timeBtn2_);
  auto* title = new QLabel(QString::fromUtf8(u8"棋 譜"), this);
  title->setAlignment(Qt::AlignCenter);
  title->setFrameShape(QFrame::Panel);
  auto* totalsLine = new QHBoxLayout(totals_);
  totalsLine->setContentsMargins(0, 0, 0, 0);
  totalsLine->addWidget(new QLabel(QString::fromUtf8(u8"【計】"), totals_));
  totalsLine->addWidget(firstTotal_);
  totalsLine->addWidget(secondTotal_);
  totalsLine->addStretch();
  auto* fields = new QHBoxLayout;
  fields->addWidget(minutes_);
  fields->addWidget(new QLabel(QString::fromUtf8(u8"分"), this));
  fields->addWidget(seconds_);
  fields->addWidget(new QLabel(QString::fromUtf8(u8"秒"), this));
  fields->addWidget(setBtn_);
  fields->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(updateBtn_);
  buttons->addWidget(closeBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(title);
  layout->addWidget(list_, 1);
  layout->addWidget(totals_);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // The filter sees arrows and Enter before the fields and the list use them, and sees focus
  // leaving a field so it can be trimmed.
  for (QObject* watched : {static_cast<QObject*>(minutes_), static_cast<QObject*>(seconds_),
                           static_cast<QObject*>(list_)}) {
    watched->installEventFilter(this);
  }
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { KifBox1Click(row, true); });
  connect(setBtn_, &QPushButton::clicked, this, [this] { SetBtnClick(true); });
  connect(updateBtn_, &QPushButton::clicked, this, &TFormTime::UpDateBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &TFormTime::reject);
  connect(timeBtn1_, &QRadioButton::clicked, this, &TFormTime::TimeBtn1Click);
  connect(timeBtn2_, &QRadioButton::clicked, this, &TFormTime::TimeBtn2Click);
}

TFormTime::~TFormTime() = default;

UserMessages& TFormTime::Messages() {
  // The fallbacks here and in Asker share one MessageBoxes, created by whichever is called first.
  if (context_.messages != nullptr) return *context_.messages;
  if (!ownBoxes_) ownBoxes_ = std::make_unique<MessageBoxes>(this);
  return *ownBoxes_;
}

Questions& TFormTime::Asker() {
  if (context_.questions != nullptr) return *context_.questions;
  if (!ownBoxes_) ownBoxes_ = std::make_unique<MessageBoxes>(this);
  return *ownBoxes_;
}

void TFormTime::PrepareTimes(BatchTimeGame game) {
  times_ = std::make_unique<BatchTimes>(std::move(game));
  // The totals line is shown in every mode except running totals, matching the radio button that
  // is checked.
  const bool totals = times_->TimeMode() != kTimeModeRunningTotals;
  timeBtn1_->setChecked(totals);
  timeBtn2_->setChecked(!totals);
  totals_->setVisible(totals);
  {
    // Blocking signals keeps clear() and addItem() from firing currentRowChanged for each row.
    const QSignalBlocker block(list_);
    list_->clear();
    for (int row = 0; row < times_->RowCount(); ++row)
      list_->addItem(FromSjis(times_->RowText(row)));
  }
  RefreshTotals();
  // Row 0 is selected without taking the focus; changed_ and updated_ are reset only after
  // filling, because filling is no user change.
  KifBox1Click(0, false);
  changed_ = false;
  updated_ = false;
}

void TFormTime::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every show puts the cursor in the minutes field.
  minutes_->setFocus();
}

void TFormTime::SelectRow(int row) {
  // Without the blocker, setCurrentRow would call KifBox1Click again through currentRowChanged.
  const QSignalBlocker block(list_);
  list_->setCurrentRow(row);
}

void TFormTime::RefreshRow(int row) {
  if (QListWidgetItem* item = list_->item(row)) item->setText(FromSjis(times_->RowText(row)));
}

void TFormTime::RefreshTotals() {
  firstTotal_->setText(FromSjis(times_->FirstMoverTotal()));
  secondTotal_->setText(FromSjis(times_->SecondMoverTotal()));
}

void TFormTime::KifBox1Click(int row, bool byUser) {
  // Out-of-range rows are ignored, which also covers the -1 from an empty list.
  if (!times_ || row < 0 || row >= times_->RowCount()) return;
  SelectRow(row);
  const int time = times_->TimeOfRow(row);
  // A zero time leaves both fields empty; otherwise 125 seconds shows 2 and 5.
  minutes_->setText(time == 0 ? QString() : QString::number(time / 60));
  seconds_->setText(time == 0 ? QString() : QString::number(time % 60));
  // Resetting the modified flags makes SetBtnClick count only typing since the row was chosen as a
  // change.
  minutes_->setModified(false);
  seconds_->setModified(false);
  if (byUser) minutes_->setFocus();
}

// 設定 and Enter apply the fields to the selected row; `moveOn` then goes to the next
// row as Down does.
void TFormTime::SetBtnClick(bool moveOn) {
  // Without a selected row nothing is applied.
  const int row = list_->currentRow();
  if (!times_ || row < 0) return;
  // The change is recorded before the check, so typed text counts for the close question even when
  // it is refused.
  if (minutes_->isModified() || seconds_->isModified()) changed_ = true;
  const std::optional<int> value = BatchFieldTime(Sjis(minutes_->text()), Sjis(seconds_->text()));
  // A refused entry beeps and leaves the row and the fields as they are.
  if (!value) {
    QApplication::beep();
    return;
  }
  times_->SetTimeOfRow(row, static_cast<std::uint16_t>(*value));
  RefreshRow(row);
  // Moving on stops at EndRow.
  if (moveOn && row < times_->EndRow()) KifBox1Click(row + 1, true);
  // In running-totals mode the totals line is hidden and not recomputed.
  if (times_->TimeMode() != kTimeModeRunningTotals) RefreshTotals();
}

bool TFormTime::FormKeyDown(int key) {
  // Each handled key returns true so the field or the list does not act on it as well. Up moves
  // without applying the fields; Down applies them, then moves while a next row exists.
  const int row = list_->currentRow();
  switch (key) {
    case Qt::Key_Left:
      minutes_->setFocus();
      return true;
    case Qt::Key_Right:
      seconds_->setFocus();
      return true;
    case Qt::Key_Up:
      if (row > 0) KifBox1Click(row - 1, true);
      return true;
    case Qt::Key_Down:
      SetBtnClick(false);
      if (row + 1 < times_->RowCount()) KifBox1Click(row + 1, true);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SetBtnClick(true);
      return true;
    default:
      return false;
  }
}

bool TFormTime::eventFilter(QObject* watched, QEvent* event) {
  // Keys are taken only once a game is loaded, because FormKeyDown reads times_.
  if (event->type() == QEvent::KeyPress && times_ &&
      FormKeyDown(static_cast<QKeyEvent*>(event)->key())) {
    return true;
  }
  if (event->type() == QEvent::FocusOut && (watched == minutes_ || watched == seconds_)) {
    // Trimming on focus loss keeps at most kFieldWidth characters; focus moves between the fields
    // through Left and Right.
    CutField(static_cast<QLineEdit*>(watched));
  }
  return QDialog::eventFilter(watched, event);
}

void TFormTime::CutField(QLineEdit* field) {
  // Example: "1234" becomes "123".
  if (field->text().size() > kFieldWidth) field->setText(field->text().left(kFieldWidth));
}

void TFormTime::mouseDoubleClickEvent(QMouseEvent* event) {
  QDialog::mouseDoubleClickEvent(event);
  // The base handling runs first, then the minute-only cut.
  FormDblClick();
}

void TFormTime::FormDblClick() {
  if (!times_) return;
  // Only the rows that CutMinuteOnlyTimes returns are redrawn; the dialog counts as changed even
  // when it returns none.
  for (const int row : times_->CutMinuteOnlyTimes()) RefreshRow(row);
  changed_ = true;
  if (times_->TimeMode() != kTimeModeRunningTotals) RefreshTotals();
}

void TFormTime::TimeBtn1Click() {
  if (!times_) return;
  times_->SetTimeMode(kTimeModePerMove);
  // The totals are recomputed on the switch because they are left alone while running-totals mode
  // hides them.
  RefreshTotals();
  totals_->setVisible(true);
}

void TFormTime::TimeBtn2Click() {
  if (!times_) return;
  times_->SetTimeMode(kTimeModeRunningTotals);
  totals_->setVisible(false);
}

void TFormTime::UpDateBtnClick() {
  if (!times_) return;
  const BatchUpdateResult result = UpdateBatchTimes(*times_, context_.idxPath, Messages());
  // A refused update selects the failing row without moving the focus and shows the running-total
  // warning; outcomes other than an update change nothing.
  if (result.outcome == BatchUpdate::kRefused) {
    KifBox1Click(result.failedRow, false);
    Asker().Ask(MessageKind::kWarning, Buttons::kYesCancel, kRunningTotalMessage);
    return;
  }
  if (result.outcome != BatchUpdate::kUpdated) return;
  // After a save nothing is pending, so closing asks nothing until the next edit.
  updated_ = true;
  changed_ = false;
}

// 閉じる, Esc and the close box.
void TFormTime::reject() {
  // Unsaved edits need a Yes; any other answer keeps the dialog open.
  if (changed_ && !Messages().Confirm(kBatchTimesChangedQuestion, ConfirmButtons::kYesCancel)) {
    return;
  }
  QDialog::reject();
}

std::optional<BatchTimeGame> RunBatchTimeDialog(BatchTimeGame game, const BatchTimeContext& context,
                                                QWidget* parent) {
  TFormTime dialog(context, parent);
  dialog.PrepareTimes(std::move(game));
  // With a hook the dialog shows without a modal loop and the hook drives it, as tests do.
  if (context.dialogHook) {
    dialog.show();
    context.dialogHook(dialog);
    dialog.hide();
  } else {
    dialog.exec();
  }
  // The game is returned as it stands when the dialog closes, but only if 更新 succeeded at least
  // once.
  if (!dialog.Updated()) return std::nullopt;
  return dialog.Times().Game();
}

bool EditStoredGameTimes(int recordNumber, PlusIndexRecord& plus, const BatchTimeContext& context,
                         QWidget* parent) {
  // Message boxes on the stack are used only when the context gives no message sink.
  MessageBoxes boxes(parent);
  UserMessages& messages = context.messages != nullptr ? *context.messages : boxes;
  std::optional<BatchTimeGame> game = ReadBatchTimeGame(context.idxPath, recordNumber, messages);
  // False when the stored game cannot be read or no update was made; otherwise only the ending
  // time and time mode reach the caller's record.
  if (!game) return false;
  const std::optional<BatchTimeGame> updated =
      RunBatchTimeDialog(std::move(*game), context, parent);
  if (!updated) return false;
  plus.endingTime = updated->plus.endingTime;
  plus.timeMode = updated->plus.timeMode;
  return true;
}

}  // namespace sorvi
