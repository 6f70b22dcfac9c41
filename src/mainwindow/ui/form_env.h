// The environment dialog 動作環境: replay speed, smooth moves, comments, mate depth,
// sound and reading, player-name order, and the rows shown only after Ctrl+X.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "mainwindow/settings.h"

namespace sorvi {

// Two radio buttons in a titled group; `first` stands for true.
struct ChoicePair {
  QGroupBox* group = nullptr;
  QRadioButton* first = nullptr;
  QRadioButton* second = nullptr;
  bool Value() const { return first->isChecked(); }
  void SetValue(bool value) const { (value ? first : second)->setChecked(true); }
};

class TFormEnv : public QDialog {
  Q_OBJECT
 public:
  // `voiceAvailable`: a voice set was found at start; otherwise the voice controls are
  // disabled and OK leaves those settings alone.
  TFormEnv(const Settings& settings, bool voiceAvailable, QWidget* parent = nullptr);

  // Copies every control into `settings` (what OK does before the caller writes).
  void ApplyTo(Settings& settings) const;
  // Ctrl+X: the hidden rows become visible.
  void ShowHiddenControls();
  bool HiddenControlsShown() const { return hiddenShown_; }

  QSlider* SpeedSlider() const { return speedBar_; }
  QLabel* SpeedLabel() const { return speedLabel_; }

 Q_SIGNALS:
  // 試聴: play the sample reading from the chosen voice set.
  void auditionRequested(int voiceType);

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildSoundPage();
  QWidget* BuildOtherPage();
  void Load(const Settings& settings);
  void ShowSpeed(int position);

  bool voiceAvailable_;
  bool hiddenShown_ = false;
  QSlider* speedBar_ = nullptr;
  QLabel* speedLabel_ = nullptr;
  ChoicePair smooth_;
  ChoicePair autoCom_;
  QGroupBox* tumeGroup_ = nullptr;
  QComboBox* tumeTesu_ = nullptr;
  ChoicePair comWait_;  // hidden
  ChoicePair volquen_;
  ChoicePair yomiage_;
  ChoicePair yomiWait_;
  ChoicePair voiceType_;  // Ａタイプ = 1, Ｂタイプ = 2
  QPushButton* audition_ = nullptr;
  ChoicePair ksOrder_;     // 名前順 = 0, 登録順 = 1
  ChoicePair timeDisp_;    // hidden
  ChoicePair warekiDisp_;  // hidden
  ChoicePair multi_;       // hidden; する = single copy (Multi 0)
};

}  // namespace sorvi
