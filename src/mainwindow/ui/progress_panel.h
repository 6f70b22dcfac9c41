// The main window's message panel for long operations: a bracketed caption such as
// "【 ソート中 】" over a counter "( %5d )", with the busy cursor while it shows.
#pragma once

#include <QFrame>
#include <QLabel>
#include <string>

#include "model/user_messages.h"

namespace sorvi {

class ProgressPanel : public QFrame, public Progress {
  Q_OBJECT
 public:
  // The panel lies over `owner`, centred, hidden until the first report.
  explicit ProgressPanel(QWidget* owner);
  ~ProgressPanel() override;

  // Shows the caption (Shift-JIS) and the counter, and lets the windows repaint.
  void Report(const std::string& label, long count) override;
  // The same with a line of its own under the caption (Shift-JIS) instead of the counter.
  void ReportLine(const std::string& label, const std::string& line);
  // Hides the panel and gives the cursor back; the next report shows it again.
  void Finish();

  QString Caption() const { return caption_->text(); }
  QString Counter() const { return counter_->text(); }

 private:
  QLabel* caption_;
  QLabel* counter_;
  bool busyCursor_ = false;
};

// Messages raised during an operation: the panel and the busy cursor go first, so that
// the box is read and answered with the normal cursor.
class MessagesOverPanel : public UserMessages {
 public:
  MessagesOverPanel(UserMessages& messages, ProgressPanel& panel)
      : messages_(messages), panel_(panel) {}
  void Show(MessageKind kind, const std::string& text) override;
  using UserMessages::Confirm;
  bool Confirm(const std::string& text, ConfirmButtons buttons) override;

 private:
  UserMessages& messages_;
  ProgressPanel& panel_;
};

}  // namespace sorvi
