#include "mainwindow/ui/progress_panel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QVBoxLayout>

#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

ProgressPanel::ProgressPanel(QWidget* owner)
    : QFrame(owner), caption_(new QLabel), counter_(new QLabel) {
  setObjectName("MessagePanel");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  for (QLabel* label : {caption_, counter_}) label->setAlignment(Qt::AlignCenter);
  // Fixed-width digits keep the padded counter, and so the panel, from jittering.
  counter_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 12, 24, 12);
  layout->addWidget(caption_);
  layout->addWidget(counter_);
  hide();
}

ProgressPanel::~ProgressPanel() { Finish(); }

void ProgressPanel::Report(const std::string& label, long count) {
  ReportLine(label, QString::asprintf("( %5ld )", count).toStdString());
}

void ProgressPanel::ReportLine(const std::string& label, const std::string& line) {
  caption_->setText(FromSjis(label));
  counter_->setText(FromSjis(line));
  if (!busyCursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
  }
  adjustSize();
  if (const QWidget* owner = parentWidget()) {
    move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
  }
  raise();
  show();
  // The operation runs on this thread: let the panel and the windows under it repaint,
  // but keep the user's clicks and keys out until it is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressPanel::Finish() {
  hide();
  if (busyCursor_) {
    QApplication::restoreOverrideCursor();
    busyCursor_ = false;
  }
}

void MessagesOverPanel::Show(MessageKind kind, const std::string& text) {
  panel_.Finish();
  messages_.Show(kind, text);
}

bool MessagesOverPanel::Confirm(const std::string& text, ConfirmButtons buttons) {
  panel_.Finish();
  return messages_.Confirm(text, buttons);
}

}  // namespace sorvi
