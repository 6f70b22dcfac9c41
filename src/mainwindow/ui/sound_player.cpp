#include "mainwindow/ui/sound_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace sorvi {

namespace {

// Longer than any word or click of a voice set.
constexpr int kLongestPlayMs = 5000;
// The end is reported once the last samples are handed to the audio device, a little
// before they are heard; the finished player lives on that long so that its tail is not
// cut off.
constexpr int kTailMs = 500;

}  // namespace

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {
  watchdog_.setSingleShot(true);
  watchdog_.setInterval(kLongestPlayMs);
  connect(&watchdog_, &QTimer::timeout, this, [this] {
    if (effect_ != nullptr) Finish(effect_);
  });
}

QtSoundPlayer::~QtSoundPlayer() { Stop(); }

bool QtSoundPlayer::DeviceUsable() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

void QtSoundPlayer::Play(const std::string& path) {
  Stop();
  auto* effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
  effect_ = effect;
  // The file loads in the background; play() starts it once it is loaded.
  connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
    if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading) Finish(effect);
  });
  connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
    if (effect->status() == QSoundEffect::Error) Finish(effect);
  });
  effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  effect->play();
  watchdog_.start();
}

void QtSoundPlayer::Stop() {
  watchdog_.stop();
  if (effect_ == nullptr) return;
  QSoundEffect* effect = effect_;
  effect_ = nullptr;
  effect->disconnect(this);  // a cut play is not reported
  effect->stop();
  effect->deleteLater();
}

void QtSoundPlayer::Finish(QSoundEffect* effect) {
  if (effect != effect_) return;
  watchdog_.stop();
  effect_ = nullptr;
  effect->disconnect(this);
  QTimer::singleShot(kTailMs, effect, &QObject::deleteLater);
  Q_EMIT playEnded();
}

}  // namespace sorvi
