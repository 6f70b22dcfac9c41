// Shared pieces of the window tests: a program folder, scripted answers, screenshots.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "mainwindow/close_query.h"
#include "model/sjis.h"

namespace sorvi::testing {

class ScriptedQuestions : public Questions {
 public:
  Answer Ask(MessageKind, Buttons, const std::string& text) override {
    asked.push_back(SjisToUtf8(text));
    if (answers.empty()) return Answer::kCancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<Answer> answers;
  std::vector<std::string> asked;  // UTF-8
};

// Keeps a picture of the window when SORVI_SCREENSHOT_DIR names a folder.
inline void KeepScreenshot(QWidget& widget, const char* name) {
  const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  widget.grab().toImage().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace sorvi::testing
