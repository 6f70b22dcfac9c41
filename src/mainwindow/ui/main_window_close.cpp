// TForm1's end: the questions before closing, writing the settings, and the deferred
// close after an operation.
#include "mainwindow/ui/main_window.h"

namespace sorvi {

bool TForm1::FormCloseQuery() {
  if (sessionEnding_) return true;
  const bool replayRan = playTimer_.isActive();
  const bool stopReplay = !quitting_ && mode_ >= 0 && !EntryInProgress();
  if (stopReplay) playTimer_.stop();
  const CloseState state{quitting_, mode_, EntryInProgress(),
                         RecordModified(), BookCommands().Book().Modified()};
  const CloseActions actions{[this] {
                               if (entry_.modified) {
                                 SaveRecord(entry_.kind == EntryKind::kNewRecord);
                               } else {
                                 services_->SaveRecord();
                               }
                             },
                             [this] { return BookCommands().AskSaveOnClose(); }};
  const bool mayClose = MayClose(state, *questions_, actions);
  if (!mayClose && replayRan) playTimer_.start();
  return mayClose;
}

void TForm1::FormClose() {
  RememberBook();
  if (!quitting_ && settings_.shogi.save) {
    settings_.form.left = x();
    settings_.form.top = y();
    settingsFile_.Update([this](IniFile& ini) { WriteExitSettings(settings_, ini); });
  }
  playTimer_.stop();
  soundQueue_->Stop();
  kifData_.reset();
  if (!quitting_) services_->DeleteCommentWorkFile();
}

void TForm1::CloseTimerTimer() {
  closeTimer_.stop();
  mode_ = kModeClosing;
  close();
}

}  // namespace sorvi
