// Shared by the master dialog tests: Shift-JIS fixtures written from UTF-8 texts,
// messages with a chosen answer, a dialog run modally with the test inside it, and a
// picture of it when SORVI_SCREENSHOT_DIR names a folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "model/sjis.h"
#include "model/user_messages.h"

namespace sorvi::testing {

inline std::string Sj(const char8_t* utf8) { return Utf8ToSjisLossy(utf8); }
inline QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }

// Records what the dialog says; questions get `answer`.
class DialogMessages : public UserMessages {
 public:
  using UserMessages::Confirm;
  void Show(MessageKind, const std::string& text) override { shown.push_back(text); }
  bool Confirm(const std::string& text, ConfirmButtons buttons) override {
    questions.push_back(text);
    buttonsAsked.push_back(buttons);
    return answer;
  }
  std::string Last() const { return shown.empty() ? std::string() : shown.back(); }

  bool answer = true;
  std::vector<std::string> shown;
  std::vector<std::string> questions;
  std::vector<ConfirmButtons> buttonsAsked;
};

// Runs `act` inside the dialog's exec(); a dialog still open afterwards is closed
// without questions so that the test goes on.
inline int RunInside(QDialog& dialog, const std::function<void()>& act) {
  QTimer::singleShot(0, [&] {
    act();
    if (dialog.isVisible()) dialog.done(-1);
  });
  return dialog.exec();
}

// Replaces the field's text as an input method commits typed Japanese, so that the
// dialog sees an edit.
inline void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(edit, &commit);
}

inline void KeepPicture(QWidget& widget, const char* name) {
  const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  EXPECT_TRUE(widget.grab().save(QString::fromUtf8(dir) + "/" + name + ".png"));
}

}  // namespace sorvi::testing
