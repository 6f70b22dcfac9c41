// The media player of the main window: plays one WAV file at a time with Qt Multimedia,
// never waiting for it, and reports the end of each play on the window's thread.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>

#include "mainwindow/sound/sound_queue.h"

class QSoundEffect;

namespace sorvi {

class QtSoundPlayer : public QObject, public SoundPlayer {
  Q_OBJECT
 public:
  explicit QtSoundPlayer(QObject* parent = nullptr);
  ~QtSoundPlayer() override;

  bool DeviceUsable() const override;
  void Play(const std::string& path) override;
  void Stop() override;

 Q_SIGNALS:
  // The play started last has ended, or could not be played.
  void playEnded();

 private:
  void Finish(QSoundEffect* effect);

  QSoundEffect* effect_ = nullptr;
  // A play that never reports its end (the device went away) must not hold the replay
  // that waits for the voice.
  QTimer watchdog_;
};

}  // namespace sorvi
