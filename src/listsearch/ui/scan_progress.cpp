/*
 * Wraps an optional outer Progress and passes every report on to it. The label is rewritten at
 * most once per 100 ms, then events other than user input are processed so the new text gets
 * painted. Construction shows a count of zero and destruction clears the label.
 */
#include "listsearch/ui/scan_progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <cstdio>

#include "listsearch/search_scan.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr qint64 kRepaintMs = 100;

QString LabelText(long count) {
  char counter[24];
  // %7ld right-aligns the count in seven columns, so the label keeps its width as the count grows.
  std::snprintf(counter, sizeof counter, "  (%7ld )", count);
  return QString::fromStdString(SjisToUtf8(kSearchingLabel)) + QString::fromLatin1(counter);
}

}  // namespace

ScanProgressLabel::ScanProgressLabel(QLabel* label, Progress* outer)
    : label_(label), outer_(outer) {
  label_->setText(LabelText(0));
  sinceRepaint_.start();
}

ScanProgressLabel::~ScanProgressLabel() { label_->clear(); }

void ScanProgressLabel::Report(const std::string& label, long count) {
  if (outer_ != nullptr) outer_->Report(label, count);
  if (sinceRepaint_.elapsed() < kRepaintMs) return;
  sinceRepaint_.restart();
  label_->setText(LabelText(count));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace sorvi
