// The environment dialog as the user meets it.
#include "mainwindow/ui/form_env.h"

#include <QtTest>

#include "mainwindow/settings.h"
#include "window_test_support.h"

class FormEnvTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The two pairs shown, speed 3 at slider position 10 and position 6 for speed 7, both add up to
  // 13. The label follows the slider at once, with no apply step in between.
  void controlsShowTheSettingsAndOkCopiesThemBack() {
    sorvi::Settings settings;
    settings.shogi.speed = 3;
    settings.shogi.tumeTesu = 15;
    settings.shogi.ksOrder = 1;
    sorvi::TFormEnv dialog(settings, true);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8(u8"動作環境"));
    QCOMPARE(dialog.SpeedSlider()->value(), 10);
    QCOMPARE(dialog.SpeedLabel()->text(), QString::fromUtf8(u8"(0.9秒)"));
    dialog.SpeedSlider()->setValue(6);  // speed 7
    QCOMPARE(dialog.SpeedLabel()->text(), QString::fromUtf8(u8"(5秒)"));
    // ApplyTo writes onto a copy of the original settings, and the whole Settings is then
    // compared. So tumeTesu 15 and ksOrder 1 must come back as they were, and speed alone may
    // change.
    sorvi::Settings back = settings;
    dialog.ApplyTo(back);
    sorvi::Settings expected = settings;
    expected.shogi.speed = 7;
    QVERIFY(back == expected);
  }

  // The mate depth list: the old rows first, then the longer limits and no limit at all.
  void mateDepthOffersLongerLimitsAndNoLimit() {
    sorvi::Settings settings;
    settings.shogi.tumeTesu = 0;
    sorvi::TFormEnv dialog(settings, true);
    // The mate depth box is found by content, as the combo box that has a 制限なし row. If several
    // boxes had one, the last one found would win.
    QComboBox* depths = nullptr;
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
      if (box->findText(QString::fromUtf8(u8"制限なし")) >= 0) depths = box;
    }
    QVERIFY(depths != nullptr);
    // A tumeTesu of 0 selects 制限なし. Row 3 still holds 15 moves, so the longer limits follow the
    // old rows instead of being mixed in.
    QCOMPARE(depths->currentText(), QString::fromUtf8(u8"制限なし"));
    QCOMPARE(depths->itemText(3), QString::fromUtf8(u8"１５手"));
    // Choosing 41 moves by its text must store exactly 41 in tumeTesu.
    depths->setCurrentText(QString::fromUtf8(u8"４１手"));
    sorvi::Settings back = settings;
    dialog.ApplyTo(back);
    QCOMPARE(back.shogi.tumeTesu, 41);
  }

  void ctrlXRevealsTheHiddenRows() {
    sorvi::Settings settings;
    sorvi::TFormEnv dialog(settings, true);
    // The dialog is shown, and the test waits for it to be exposed, before the key press and the
    // screenshot.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Counts the group boxes hidden right now; isHidden adds 1 for each one.
    const auto hiddenCount = [&] {
      int hidden = 0;
      for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) hidden += group->isHidden();
      return hidden;
    };
    // Four group boxes start hidden, and Ctrl+X must show every one of them.
    QCOMPARE(hiddenCount(), 4);
    QTest::keyClick(&dialog, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(dialog.HiddenControlsShown());
    QCOMPARE(hiddenCount(), 0);
    sorvi::testing::KeepScreenshot(dialog, "form_env_all_rows");
  }

  // The sound page names the piece-click option by what it is; the key keeps its name.
  void soundPageCaptions() {
    sorvi::Settings settings;
    sorvi::TFormEnv dialog(settings, true);
    QStringList titles;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
    QVERIFY(titles.contains(QString::fromUtf8(u8"１．駒音")));
    QVERIFY(titles.filter(QStringLiteral("Volquen")).isEmpty());
  }

  void withoutVoicesTheVoiceSettingsStayAsTheyWere() {
    sorvi::Settings settings;
    settings.shogi.voiceType = 0;
    settings.shogi.yomiage = false;
    // Passing false builds the dialog without voices, which leaves the voice group boxes disabled.
    sorvi::TFormEnv dialog(settings, false);
    int disabled = 0;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
      if (!group->isEnabled()) {
        ++disabled;
        // Radio buttons can still be checked from code inside a disabled group. Checking every one
        // of them proves that ApplyTo ignores those groups, so voiceType 0 and yomiage false
        // survive.
        for (QRadioButton* b : group->findChildren<QRadioButton*>()) b->setChecked(true);
      }
    }
    QCOMPARE(disabled, 3);  // reading, waiting, voice type with its audition button
    sorvi::Settings back = settings;
    dialog.ApplyTo(back);
    QCOMPARE(back.shogi.voiceType, 0);
    QVERIFY(!back.shogi.yomiage);
  }
};

QTEST_MAIN(FormEnvTest)
#include "form_env_test.moc"
