/*
 * Builds the 動作環境 dialog from three tab pages of two-choice radio groups, a replay-speed slider
 * and a mate-depth combo box, and fills them from the settings with Load. ApplyTo is the reverse
 * mapping and writes the controls back into ShogiSettings; the voice settings are written only
 * when a voice set is available. Several groups start hidden and appear together through the
 * Ctrl+X shortcut. The slider holds 13 minus the speed, and ShowSpeed labels it with the replay
 * interval for that speed.
 */
#include "mainwindow/ui/form_env.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

namespace {

// Shorthand for building a QString from a UTF-8 literal.
QString U(const char8_t* utf8) { return QString::fromUtf8(utf8); }

// The two radio buttons share the group as their parent, so Qt's auto-exclusive radio buttons
// allow only one to be checked; neither is checked until SetValue. The group has no parent until a
// page layout adds it.
ChoicePair MakeChoice(const char8_t* title, const char8_t* first, const char8_t* second) {
  ChoicePair pair;
  pair.group = new QGroupBox(U(title));
  pair.first = new QRadioButton(U(first));
  pair.second = new QRadioButton(U(second));
  auto* row = new QHBoxLayout(pair.group);
  row->addWidget(pair.first);
  row->addWidget(pair.second);
  row->addStretch();
  return pair;
}

}  // namespace

// voiceAvailable_ is initialised before the pages are built because BuildSoundPage reads it; Load
// comes last because it needs every control.
TFormEnv::TFormEnv(const Settings& settings, bool voiceAvailable, QWidget* parent)
    : QDialog(parent), voiceAvailable_(voiceAvailable) {
  setObjectName("TFormEnv");
  setWindowTitle(U(u8"動作環境"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  auto* pages = new QTabWidget;
  pages->addTab(BuildGeneralPage(), U(u8"全般"));
  pages->addTab(BuildSoundPage(), U(u8"音声"));
  pages->addTab(BuildOtherPage(), U(u8"その他"));
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(U(u8"OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(U(u8"ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  // Ctrl+X anywhere in the dialog reveals the hidden groups; the groups cannot be hidden again.
  auto* reveal = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_X), this);
  connect(reveal, &QShortcut::activated, this, &TFormEnv::ShowHiddenControls);
  Load(settings);
}

QWidget* TFormEnv::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* speed = new QGroupBox(U(u8"１．棋譜再生速度"));
  speedBar_ = new QSlider(Qt::Horizontal);
  speedBar_->setRange(kMinSpeed, kMaxSpeed);
  // Position = 13 − Speed, so the fast end (position 12) is drawn at the left under 速い.
  speedBar_->setInvertedAppearance(true);
  speedLabel_ = new QLabel;
  auto* speedRow = new QHBoxLayout(speed);
  speedRow->addWidget(new QLabel(U(u8"速い")));
  speedRow->addWidget(speedBar_, 1);
  speedRow->addWidget(new QLabel(U(u8"遅い")));
  speedRow->addWidget(speedLabel_);
  // Every slider move relabels the interval; connecting before Load lets Load's setValue update
  // the label when it changes the value.
  connect(speedBar_, &QSlider::valueChanged, this, &TFormEnv::ShowSpeed);
  layout->addWidget(speed);
  smooth_ = MakeChoice(u8"２．駒のスムーズ移動", u8"する", u8"しない");
  autoCom_ = MakeChoice(u8"３．コメント自動表示", u8"する", u8"しない");
  comWait_ = MakeChoice(u8"コメントを自動表示した場合に再生を停止する", u8"はい", u8"いいえ");
  // Hidden until ShowHiddenControls; its stored value is still loaded and written back.
  comWait_.group->setVisible(false);
  tumeGroup_ = new QGroupBox(U(u8"４．詰将棋探索深度"));
  tumeTesu_ = new QComboBox;
  // Load and ApplyTo convert between these item indices and the stored depth through TumeTesuIndex
  // and TumeTesuOfIndex.
  tumeTesu_->addItems({U(u8"　９手"), U(u8"１１手"), U(u8"１３手"), U(u8"１５手"), U(u8"１７手"),
                       U(u8"１９手"), U(u8"２１手"), U(u8"２５手"), U(u8"３１手"), U(u8"４１手"),
                       U(u8"６１手"), U(u8"制限なし")});
  (new QHBoxLayout(tumeGroup_))->addWidget(tumeTesu_);
  layout->addWidget(smooth_.group);
  layout->addWidget(autoCom_.group);
  // The hidden group sits above the depth row, which moves down when it appears.
  layout->addWidget(comWait_.group);
  layout->addWidget(tumeGroup_);
  layout->addStretch();
  return page;
}

QWidget* TFormEnv::BuildSoundPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  volquen_ = MakeChoice(u8"１．駒音", u8"あり", u8"なし");
  yomiage_ = MakeChoice(u8"２．棋譜読み上げ", u8"あり", u8"なし");
  yomiWait_ = MakeChoice(u8"棋譜再生時に１手毎の読み上げ終了を待つ", u8"はい", u8"いいえ");
  voiceType_ = MakeChoice(u8"声の種類", u8"Ａタイプ", u8"Ｂタイプ");
  audition_ = new QPushButton(U(u8"試聴"));
  voiceType_.group->layout()->addWidget(audition_);
  connect(audition_, &QPushButton::clicked, this,
          [this] { Q_EMIT auditionRequested(voiceType_.Value() ? 1 : 2); });
  for (const ChoicePair* pair : {&volquen_, &yomiage_, &yomiWait_, &voiceType_}) {
    layout->addWidget(pair->group);
  }
  // Piece sound stays enabled; only the reading groups depend on a voice set being present.
  for (const ChoicePair* pair : {&yomiage_, &yomiWait_, &voiceType_}) {
    pair->group->setEnabled(voiceAvailable_);
  }
  layout->addStretch();
  return page;
}

QWidget* TFormEnv::BuildOtherPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  ksOrder_ = MakeChoice(u8"１．棋士名表示順", u8"名前順", u8"登録順");
  timeDisp_ = MakeChoice(u8"２．消費時間表示", u8"する", u8"しない");
  warekiDisp_ = MakeChoice(u8"３．不明日の和暦変換", u8"する", u8"しない");
  multi_ = MakeChoice(u8"４．多重起動の抑止", u8"する", u8"しない");
  layout->addWidget(ksOrder_.group);
  // These three groups start hidden, as does comWait_ on the first page.
  for (const ChoicePair* pair : {&timeDisp_, &warekiDisp_, &multi_}) {
    pair->group->setVisible(false);
    layout->addWidget(pair->group);
  }
  layout->addStretch();
  return page;
}

void TFormEnv::Load(const Settings& settings) {
  const ShogiSettings& s = settings.shogi;
  // Out-of-range speeds are clamped before the conversion. Example: a stored speed of 5, when
  // inside the range, puts the slider at 8, and ApplyTo turns 8 back into 5.
  speedBar_->setValue(13 - std::clamp(s.speed, kMinSpeed, kMaxSpeed));
  // Called directly because setValue emits no valueChanged when the slider already holds that
  // value, which would leave the label empty.
  ShowSpeed(speedBar_->value());
  smooth_.SetValue(s.smooth);
  autoCom_.SetValue(s.autoCom);
  comWait_.SetValue(s.comWait);
  tumeTesu_->setCurrentIndex(TumeTesuIndex(s.tumeTesu));
  volquen_.SetValue(s.volquen);
  yomiage_.SetValue(s.yomiage);
  yomiWait_.SetValue(s.yomiWait);
  // Any value other than 2 selects Ａタイプ, and ApplyTo then writes 1.
  voiceType_.SetValue(s.voiceType != 2);
  // 0 selects 名前順; any other value selects 登録順 and is written back as 1.
  ksOrder_.SetValue(s.ksOrder == 0);
  timeDisp_.SetValue(s.timeDisp);
  warekiDisp_.SetValue(s.warekiDisp);
  // Inverted: a false multi shows する, the setting that allows a single copy.
  multi_.SetValue(!s.multi);
}

void TFormEnv::ApplyTo(Settings& settings) const {
  ShogiSettings& s = settings.shogi;
  s.speed = 13 - speedBar_->value();
  s.smooth = smooth_.Value();
  s.autoCom = autoCom_.Value();
  s.comWait = comWait_.Value();
  s.tumeTesu = TumeTesuOfIndex(tumeTesu_->currentIndex());
  s.volquen = volquen_.Value();
  // Without a voice set the three reading settings keep their stored values, because their
  // controls were disabled.
  if (voiceAvailable_) {
    s.yomiage = yomiage_.Value();
    s.yomiWait = yomiWait_.Value();
    s.voiceType = voiceType_.Value() ? 1 : 2;
  }
  s.ksOrder = ksOrder_.Value() ? 0 : 1;
  s.timeDisp = timeDisp_.Value();
  s.warekiDisp = warekiDisp_.Value();
  s.multi = !multi_.Value();
}

void TFormEnv::ShowHiddenControls() {
  hiddenShown_ = true;
  for (const ChoicePair* pair : {&comWait_, &timeDisp_, &warekiDisp_, &multi_}) {
    pair->group->setVisible(true);
  }
}

void TFormEnv::ShowSpeed(int position) {
  // The slider position becomes the speed again before it is labelled, the same 13 minus position
  // that ApplyTo stores.
  speedLabel_->setText(FromSjis(ReplayIntervalLabel(13 - position)));
}

}  // namespace sorvi
