/*
 * Paces a batch of printouts. Start runs the first step at once; after each step a single-shot
 * timer waits two seconds before the next, so the window handles input between games. During a
 * step the cancel button is disabled and a second timer blinks the printing text. Finish stops
 * both timers, hides the panel and calls finished once.
 */
#include "listsearch/ui/record_print_batch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorvi {

namespace {

constexpr int kStepMs = 2000;
constexpr int kBlinkShownMs = 1200;
constexpr int kBlinkHiddenMs = 300;

QString Printing() { return QString::fromUtf8(u8"【 印刷処理中 】"); }
QString Waiting() { return QString::fromUtf8(u8"【 印刷待機中 】"); }

}  // namespace

RecordPrintPanel::RecordPrintPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("MsgPnl1"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  text = new QLabel(Printing(), this);
  text->setAlignment(Qt::AlignCenter);
  counter = new QLabel(this);
  counter->setObjectName(QStringLiteral("MsgLblCnt"));
  counter->setAlignment(Qt::AlignCenter);
  cancelButton = new QPushButton(QString::fromUtf8(u8"印刷中止"), this);
  cancelButton->setObjectName(QStringLiteral("PrtCanBtn"));
  layout->addWidget(text);
  layout->addWidget(counter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  layout->addLayout(buttons);
  // Keeps its room while the text blinks.
  text->setMinimumWidth(text->sizeHint().width());
  text->setMinimumHeight(text->sizeHint().height());
  setVisible(false);

  stepTimer_.setInterval(kStepMs);
  stepTimer_.setSingleShot(true);
  connect(&stepTimer_, &QTimer::timeout, this, [this] { Step(); });
  blinkTimer_.setSingleShot(true);
  connect(&blinkTimer_, &QTimer::timeout, this, [this] { Blink(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

void RecordPrintPanel::Start(int count, std::function<void(int)> step,
                             std::function<void()> finished) {
  step_ = std::move(step);
  finished_ = std::move(finished);
  count_ = count;
  next_ = 0;
  running_ = true;
  setVisible(true);
  raise();
  // A count of zero or less goes straight to Finish, so finished still runs.
  if (count_ <= 0) {
    Finish();
    return;
  }
  Step();
}

void RecordPrintPanel::Step() {
  if (!running_) return;
  printing_ = true;
  text->setText(Printing());
  textShown_ = true;
  counter->setText(QStringLiteral("( %1 / %2 )").arg(next_ + 1).arg(count_));
  cancelButton->setEnabled(false);
  blinkTimer_.start(kBlinkShownMs);
  // Let the panel show the counter before the printout holds the thread.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  step_(next_);
  ++next_;
  printing_ = false;
  blinkTimer_.stop();
  if (!running_) return;  // cancelled from inside the step
  if (next_ >= count_) {
    Finish();
    return;
  }
  text->setText(Waiting());
  cancelButton->setEnabled(true);
  // The single-shot timer restarts only after the step returns, so the two seconds count from the
  // end of one game.
  stepTimer_.start();
}

void RecordPrintPanel::Blink() {
  if (!printing_) return;
  textShown_ = !textShown_;
  text->setText(textShown_ ? Printing() : QString());
  // The text stays shown for 1200 ms and hidden for 300 ms, until the step ends and printing_ goes
  // false.
  blinkTimer_.start(textShown_ ? kBlinkShownMs : kBlinkHiddenMs);
}

void RecordPrintPanel::Cancel() {
  if (!running_) return;
  if (printing_) {
    // Shrinking count_ makes Step end the batch right after the current game, instead of finishing
    // in the middle of a step.
    count_ = next_ + 1;  // the game being printed is the last
    return;
  }
  Finish();
}

void RecordPrintPanel::Finish() {
  stepTimer_.stop();
  blinkTimer_.stop();
  running_ = false;
  printing_ = false;
  setVisible(false);
  if (finished_) {
    // finished_ is moved out and cleared before the call, so a callback that starts a new batch
    // keeps its own finished_.
    const std::function<void()> finished = std::move(finished_);
    finished_ = nullptr;
    finished();
  }
}

}  // namespace sorvi
