// The progress label of the search dialogs: "【 検 索 中 】" and the number of records
// read, repainted a few times a second while a scan runs on the window's thread. User
// input waits until the scan ends, so nothing can start a second scan meanwhile.
#pragma once

#include <QElapsedTimer>

#include "model/user_messages.h"

class QLabel;

namespace sorvi {

class ScanProgressLabel : public Progress {
 public:
  ScanProgressLabel(QLabel* label, Progress* outer);
  ~ScanProgressLabel() override;
  void Report(const std::string& label, long count) override;

 private:
  QLabel* label_;
  Progress* outer_;
  QElapsedTimer sinceRepaint_;
};

}  // namespace sorvi
