// Shared pieces of the window tests: a program folder, scripted answers, screenshots.
// SORVI_PROGRAM_DIR is the build's program folder, where the artwork is generated.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/close_query.h"
#include "mainwindow/ui/main_window.h"
#include "model/sjis.h"
#include "model/user_messages.h"
#include "temp_folder.h"

namespace sorvi::testing {

class ScriptedQuestions : public Questions {
 public:
  Answer Ask(MessageKind, Buttons shown, const std::string& text) override {
    asked.push_back(SjisToUtf8(text));
    buttons.push_back(shown);
    if (answers.empty()) return Answer::kCancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<Answer> answers;
  std::vector<std::string> asked;  // UTF-8
  std::vector<Buttons> buttons;
};

// A player that plays nothing: records the files it is given; the test ends each play
// (form.Sound().PlayEnded()). `device` false stands for a machine without sound.
class FakeSoundPlayer : public SoundPlayer {
 public:
  bool DeviceUsable() const override { return device; }
  void Play(const std::string& path) override {
    played.push_back(std::filesystem::path(path).filename().string());
    playing = true;
  }
  void Stop() override { playing = false; }
  bool device = true;
  bool playing = false;
  std::vector<std::string> played;  // file names
};

// Options of a TForm1 started in a test: its own program and lock folders, a fixed
// screen, and messages and questions that are recorded instead of shown.
struct WindowRun {
  WindowRun(const TempFolder& program, const TempFolder& locks) {
    options.programFolder = program.Folder();
    options.lockFolder = QString::fromStdString(locks.Folder());
    options.screenSize = QSize(1024, 768);
    options.messages = &messages;
    options.questions = &questions;
    options.player = &player;
  }
  MainWindowOptions options;
  RecordedMessages messages;
  ScriptedQuestions questions;
  FakeSoundPlayer player;
};

// Links the generated bitmaps and KOMATYPE.DAT into a test's program folder.
inline void LinkArtwork(const std::string& folder) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& e : fs::directory_iterator(SORVI_PROGRAM_DIR)) {
    const std::string name = e.path().filename().string();
    const std::string ext = e.path().extension().string();
    if (ext == ".BMP" || ext == ".bmp" || name == "KOMATYPE.DAT") {
      std::error_code ec;  // already linked
      fs::create_symlink(e.path(), fs::path(folder) / name, ec);
    }
  }
}

// Keeps a picture of the window when SORVI_SCREENSHOT_DIR names a folder.
inline void KeepScreenshot(QWidget& widget, const char* name) {
  const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  widget.grab().toImage().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace sorvi::testing
