// TForm1's sound: the piece click and the spoken moves of replay and record entry, the
// reading button at the top right of the board, and the voice audition of the
// environment dialog. The queue (mainwindow/sound) decides what is played; the player
// plays it without ever holding the window up.
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/sound/sound_sequences.h"
#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/sound_player.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr char8_t kReadingOnHint[] = u8"棋譜読み上げ【オン】";
constexpr char8_t kReadingOffHint[] = u8"棋譜読み上げ【オフ】";
constexpr char8_t kSoundUnusableText[] = u8"音声ファイルを再現できません。";
constexpr char kAuditionSequence[] = "sente.wav;76.wav;fu.wav";
constexpr int kButtonSize = 20;
constexpr int kButtonMargin = 2;

// The button's two pictures, 0 and 1: a speaker with sound waves (reading on), a grey
// speaker struck through (off).
QPixmap ReadingPicture(bool on) {
  QPixmap picture(kButtonSize, kButtonSize);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath speaker;
  speaker.moveTo(3, 8);
  speaker.lineTo(6, 8);
  speaker.lineTo(10, 4);
  speaker.lineTo(10, 16);
  speaker.lineTo(6, 12);
  speaker.lineTo(3, 12);
  speaker.closeSubpath();
  // Light with a dark edge: seen on the dark frame and on light backgrounds alike.
  p.setPen(QPen(QColor(20, 20, 20), 1));
  p.setBrush(on ? QColor(245, 245, 245) : QColor(150, 150, 150));
  p.drawPath(speaker);
  if (on) {
    p.setPen(QPen(QColor(90, 180, 255), 1.5));
    p.drawArc(QRectF(8, 6, 6, 8), -50 * 16, 100 * 16);
    p.drawArc(QRectF(8, 3, 10, 14), -50 * 16, 100 * 16);
  } else {
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(QPointF(12, 7), QPointF(18, 13));
    p.drawLine(QPointF(18, 7), QPointF(12, 13));
  }
  return picture;
}

// Keeps the button in the top right corner of the board as the board changes size.
class CornerKeeper : public QObject {
 public:
  CornerKeeper(QWidget& button, QWidget& board) : QObject(&button), button_(button) {
    board.installEventFilter(this);
    Place(board);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Place(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void Place(const QWidget& board) {
    button_.move(board.width() - kButtonSize - kButtonMargin, kButtonMargin);
  }
  QWidget& button_;
};

}  // namespace

void TForm1::SetUpSound() {
  SoundPlayer* player = options_.player;
  if (player == nullptr) {
    auto* own = new QtSoundPlayer(this);
    connect(own, &QtSoundPlayer::playEnded, this, [this] { soundQueue_->PlayEnded(); });
    player = own;
  }
  soundQueue_ = std::make_unique<SoundQueue>(*player);
  soundBtn1_ = new QToolButton(board_);
  soundBtn1_->setObjectName("SoundBtn1");
  soundBtn1_->setFixedSize(kButtonSize, kButtonSize);
  soundBtn1_->setAutoRaise(true);
  soundBtn1_->setIconSize(QSize(kButtonSize, kButtonSize));
  soundBtn1_->setFocusPolicy(Qt::NoFocus);
  new CornerKeeper(*soundBtn1_, *board_);
  connect(soundBtn1_, &QToolButton::clicked, this, &TForm1::SoundBtn1Click);
  DrawReadingButton();
}

// Start-up: the sound folder chosen by the voice rules, and whether anything can be
// heard. A machine without sound starts quietly; the message waits until the user asks
// for sound (reading switched on, the audition).
void TForm1::OpenSoundOutput(const std::string& soundFolder) {
  SetSoundFolder(soundFolder);
  const auto click = FindIgnoringCase(programFolder_, "VOLQUEN.WAV");
  soundUsable_ = services_->OpenSoundDevice(click.value_or(programFolder_ + "VOLQUEN.WAV")) &&
                 soundQueue_->Player().DeviceUsable();
  soundQueue_->SetUsable(soundUsable_);
}

bool TForm1::SoundHeardOrSaid() {
  if (!soundUsable_) OpenSoundOutput(soundFolder_);  // a device may have appeared since
  if (!soundUsable_) {
    messages_->Show(MessageKind::kWarning, Utf8ToSjisLossy(kSoundUnusableText));
  }
  return soundUsable_;
}

void TForm1::SetSoundFolder(const std::string& folder) {
  soundFolder_ = folder;
  soundQueue_->SetFolder(folder);
}

void TForm1::SetReadingFromSettings() {
  readingOn_ = settings_.shogi.voiceType != 0 && settings_.shogi.yomiage;
  DrawReadingButton();
}

void TForm1::DrawReadingButton() {
  soundBtn1_->setIcon(QIcon(ReadingPicture(readingOn_)));
  soundBtn1_->setToolTip(QString::fromUtf8(readingOn_ ? kReadingOnHint : kReadingOffHint));
  soundBtn1_->setEnabled(settings_.shogi.voiceType != 0);
}

void TForm1::ShowReadingButton(bool shown) { soundBtn1_->setVisible(shown); }

void TForm1::SoundBtn1Click() {
  if (settings_.shogi.voiceType == 0) return;
  readingOn_ = !readingOn_;
  if (!readingOn_) {
    soundQueue_->Clear();
  } else {
    SoundHeardOrSaid();
  }
  DrawReadingButton();
}

void TForm1::AuditionVoice(int voiceType) {
  const std::string voice = "WAV" + std::to_string(voiceType);
  SetSoundFolder(FindIgnoringCase(programFolder_, voice).value_or(programFolder_ + voice) + "/");
  if (SoundHeardOrSaid()) soundQueue_->PlaySequence(kAuditionSequence);
}

void TForm1::StepSounds(StepResult result) {
  const bool reading = readingOn_ && !replay_->InTrial();
  const std::vector<std::string>& full = replay_->Lists().Full();
  const bool handicap = kifData_->handicap != '0';
  if (result == StepResult::kMoved) {
    const auto row = static_cast<std::size_t>(kifData_->currentMove - 1);
    const std::string words =
        reading && row < full.size() ? MoveItemSounds(full[row], handicap) : std::string();
    soundQueue_->MoveMade(settings_.shogi.volquen, words);
  } else if (result == StepResult::kAtEnd && reading) {
    const auto row = static_cast<std::size_t>(kifData_->moveCount);
    if (row < full.size()) soundQueue_->GameEnded(ResultSounds(full[row], kifData_->result));
  }
}

}  // namespace sorvi
