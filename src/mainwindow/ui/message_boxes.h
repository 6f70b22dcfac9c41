// Message boxes for the logic's messages and questions, centred over one window.
#pragma once

#include <QWidget>

#include "mainwindow/close_query.h"
#include "model/user_messages.h"

namespace sorvi {

class MessageBoxes : public UserMessages, public Questions {
 public:
  explicit MessageBoxes(QWidget* owner) : owner_(owner) {}
  void Show(MessageKind kind, const std::string& text) override;
  using UserMessages::Confirm;
  bool Confirm(const std::string& text, ConfirmButtons buttons) override;
  Answer Ask(MessageKind kind, Buttons buttons, const std::string& text) override;

 private:
  QWidget* owner_;
};

// Shift-JIS text of the logic as a QString.
QString FromSjis(const std::string& sjis);

}  // namespace sorvi
