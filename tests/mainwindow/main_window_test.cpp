// The main window's start and end against real settings files in a temporary folder.
#include "mainwindow/ui/main_window.h"

#include <QFileDialog>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "database/database_check.h"
#include "mainwindow/settings_io.h"
#include "mainwindow/ui/form_env.h"
#include "mainwindow/ui/single_instance.h"
#include "model/sjis.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::ScriptedQuestions;
using sorvi::testing::TempFolder;

class MainWindowTest : public QObject {
  Q_OBJECT

  using Run = sorvi::testing::WindowRun;

  static std::string Sjis(const char8_t* utf8) { return sorvi::Utf8ToSjisLossy(utf8); }

 private Q_SLOTS:
  // Simulates a first start with only the artwork present. It waits until the form reaches replay
  // mode and checks the built-in defaults. It then answers Yes to the exit question and inspects
  // the settings file that the exit writes.
  void startsWithOnlyTheArtworkAndWritesDefaultsAtExit() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    form.CreateLongLivedWindows();
    form.show();
    // QTRY_COMPARE keeps processing events until the mode matches or a timeout passes, so this
    // waits for the start-up to finish after show().
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(form.windowTitle(), QString("Sorvi for Win"));
    // Without sound the start says nothing about it (only the missing master files).
    QVERIFY(!run.messages.shown.empty());
    // Messages are shown at this start, but none of them may be the sound-failure text, because
    // without sound files that check stays silent.
    for (const auto& shown : run.messages.shown) {
      QVERIFY(shown.text != Sjis(u8"音声ファイルを再現できません。"));
    }
    QVERIFY(!form.SoundUsable());
    QCOMPARE(form.CurrentSettings().shogi.voiceType, 0);
    QVERIFY(!form.CurrentSettings().shogi.yomiage);
    QVERIFY(form.Menus().highColor->isChecked());
    QVERIFY(!form.Menus().exit->objectName().isEmpty());
    QVERIFY(form.Windows().itiran != nullptr && form.Windows().ftp != nullptr);
    sorvi::testing::KeepScreenshot(form, "main_window_first_start");

    // The scripted questions hand out these answers in order; here one Yes is consumed by the exit
    // confirmation.
    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
    QCOMPARE(run.questions.asked,
             std::vector<std::string>{sorvi::Utf8Bytes(u8"\r本当に終了してよろしいですか？")});
    // Reading back through SettingsFile checks the parsed values. The find below checks the raw
    // text, so the empty LastKifFile must be written as a quoted empty string ending in CRLF.
    const sorvi::Settings written = sorvi::SettingsFile(program.File("SORVIWIN.INI")).Read();
    QCOMPARE(written.shogi.speed, 3);
    QCOMPARE(written.shogi.koma, std::string("KOMA1L.BMP"));
    QVERIFY(program.Read("SORVIWIN.INI").find("LastKifFile=\"\"\r\n") != std::string::npos);

    // Shift-JIS from end to end: decoding the whole file loses nothing.
    const std::string ini = program.Read("SORVIWIN.INI");
    // The bytes EF BF BD are the UTF-8 form of U+FFFD, so their absence means no byte failed to
    // decode. The strict re-encoding must then give back the file byte for byte.
    const std::string utf8 = sorvi::SjisToUtf8(ini);
    QVERIFY2(utf8.find("\xEF\xBF\xBD") == std::string::npos, "a byte that is not Shift-JIS");
    QCOMPARE(sorvi::Utf8ToSjis(utf8), std::optional<std::string>(ini));
    // Each of these default lines must appear in the file as Shift-JIS bytes; the UTF-8 literal
    // doubles as the failure message.
    for (const char8_t* line : {u8"Title1=【図は%n手目%sまで】\r\n", u8"Title3=【%i図】\r\n",
                                u8"MNameS=▲持駒\r\n", u8"MNameG=△残りの駒全部\r\n"}) {
      QVERIFY2(ini.find(Sjis(line)) != std::string::npos, reinterpret_cast<const char*>(line));
    }
  }

  // Values outside their range in an existing file are corrected at load and written back
  // corrected. Sections and keys the program does not know, such as [Mine], must survive the exit
  // write unchanged.
  void startUpRulesReachTheFileAndUnknownKeysSurvive() {
    TempFolder program, locks;
    program.Write("SORVIWIN.INI",
                  "[Shogi]\r\nKoma=koma2.bmp\r\nTumeTesu=10\r\nDatPath=/nowhere\r\nVoiceType=0\r\n"
                  "[Form]\r\nLeft=5000\r\nTop=100\r\n[FTP]\r\nAuto=1\r\n[Mine]\r\nX=1\r\n");
    // With these two empty files in WAV2, the VoiceType=0 in the file is expected to come out as
    // 2, with WAV2 as the sound folder.
    program.Write("WAV2/volquen.wav", "");
    program.Write("WAV2/11.wav", "");
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    const sorvi::Settings& s = form.CurrentSettings();
    // Left=5000 comes out as 774. The file's other values are corrected too: TumeTesu 10 becomes
    // 11, koma2.bmp becomes KOMA1S.BMP, and the unreachable DatPath is emptied.
    QCOMPARE(s.form.left, 774);
    QCOMPARE(s.form.comLeft, 774);  // follows the unclamped Left, then is clamped itself
    QCOMPARE(s.shogi.tumeTesu, 11);
    QCOMPARE(s.shogi.koma, std::string("KOMA1S.BMP"));
    QCOMPARE(s.shogi.datPath, std::string());
    QCOMPARE(s.shogi.voiceType, 2);
    QCOMPARE(form.SoundFolder(), program.File("WAV2") + "/");

    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
    const std::string text = program.Read("SORVIWIN.INI");
    // The unknown [Mine] section and the [FTP] keys must appear verbatim, and the corrected
    // TumeTesu and Left must be written.
    QVERIFY(text.find("[Mine]\r\nX=1\r\n") != std::string::npos);
    QVERIFY(text.find("[FTP]\r\nAuto=1\r\n") != std::string::npos);
    QVERIFY(text.find("TumeTesu=11\r\n") != std::string::npos);
    QVERIFY(text.find("Left=774\r\n") != std::string::npos);
    // The written file must hold both [Btimap] and [BtiMap] as separate section headers.
    QVERIFY(text.find("[Btimap]") != std::string::npos &&
            text.find("[BtiMap]") != std::string::npos);
  }

  // Answering No to the exit question must leave the window shown, leave the replay timer running
  // and create no settings file. A later CloseTimer shot must then close the form without asking
  // anything.
  void refusingToCloseKeepsTheWindowAndWritesNothing() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    // The replay timer is started here only so that the test can prove a refused close leaves it
    // running.
    form.PlayTimer().start(900);
    run.questions.answers = {Answer::kNo};
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(form.PlayTimer().isActive());  // replay goes on
    QVERIFY(!std::filesystem::exists(program.File("SORVIWIN.INI")));
    // CloseTimer ends the program after an operation without asking.
    run.questions.asked.clear();
    form.CloseTimer().start();
    // This waits for the single-shot timer to fire through the event loop; the form must then be
    // hidden and in closing mode.
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(run.questions.asked.empty());
    QCOMPARE(form.Mode(), sorvi::TForm1::kModeClosing);
  }

  // With Save=0 in the file, accepting the environment dialog appends only the keys that the
  // dialog writes at once. The speed change stays in memory only, and the exit then writes nothing
  // at all.
  void saveOffWritesOnlyTheDialogsImmediateKeys() {
    TempFolder program, locks;
    const std::string original = "[Shogi]\r\nSave=0\r\nSpeed=5\r\n";
    program.Write("SORVIWIN.INI", original);
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    // The hook stands in for the user. It picks the first radio button in groups 2 and 3, the last
    // one in group 4, and moves the speed slider before accepting.
    form.dialogHook = [](sorvi::TFormEnv& dialog) {
      dialog.ShowHiddenControls();
      for (const char8_t* title : {u8"２．消費時間表示", u8"３．不明日の和暦変換"}) {
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
          if (group->title() == QString::fromUtf8(title)) {
            group->findChildren<QRadioButton*>().first()->setChecked(true);
          }
        }
      }
      for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (group->title() == QString::fromUtf8(u8"４．多重起動の抑止")) {
          group->findChildren<QRadioButton*>().last()->setChecked(true);  // しない
        }
      }
      // The test expects slider position 12 to give speed 1; the check below confirms it.
      dialog.SpeedSlider()->setValue(12);  // speed 1
      dialog.accept();
    };
    form.MENU_EnvironmentClick();
    QCOMPARE(form.CurrentSettings().shogi.speed, 1);
    // The original text is kept as is, including Speed=5, even though the speed in memory is now
    // 1. The three radio groups add TimeDisp, WarekiDisp and Multi, in that order, each with the
    // value 1.
    QCOMPARE(program.Read("SORVIWIN.INI"), original + "TimeDisp=1\r\nWarekiDisp=1\r\nMulti=1\r\n");

    const std::string afterDialog = program.Read("SORVIWIN.INI");
    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
    // The exit confirmation is answered Yes, but with saving off the file stays exactly as the
    // dialog left it.
    QCOMPARE(program.Read("SORVIWIN.INI"), afterDialog);
  }

  // Two forms share the same program and lock folders. The second one is already quitting when it
  // is built, so it closes without a question, writes nothing and shows no message.
  void aSecondCopyBringsTheFirstForwardAndChangesNothing() {
    TempFolder program, locks;
    program.Write("SORVIWIN.INI", "[Shogi]\r\nSpeed=4\r\n");
    Run first(program, locks);
    sorvi::TForm1 running(first.options);
    QVERIFY(!running.Quitting());

    const std::string before = program.Read("SORVIWIN.INI");
    Run second(program, locks);
    sorvi::TForm1 copy(second.options);
    QVERIFY(copy.Quitting());
    // The setting is changed on purpose: if the quitting copy saved at close, the file comparison
    // below would fail.
    copy.MutableSettings().shogi.speed = 9;
    QVERIFY(copy.close());
    QVERIFY(second.questions.asked.empty());
    QCOMPARE(program.Read("SORVIWIN.INI"), before);
    QVERIFY(second.messages.shown.empty());  // it stopped before the sound check

    // With Multi = 1 a further copy runs beside the first.
    program.Write("SORVIWIN.INI", "[Shogi]\r\nMulti=1\r\n");
    Run third(program, locks);
    sorvi::TForm1 another(third.options);
    QVERIFY(!another.Quitting());
  }

  // Tests SingleInstance without any form. The first holder gets the lock and listens; the second
  // cannot get the lock, and its activation request must reach the first exactly once, delivered
  // through the event loop.
  void singleInstanceLockAndActivation() {
    TempFolder locks;
    const QString folder = QString::fromStdString(locks.Folder());
    sorvi::SingleInstance first(folder);
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    QSignalSpy activated(&first, &sorvi::SingleInstance::activationRequested);
    sorvi::SingleInstance second(folder);
    QVERIFY(!second.TryAcquire());
    QVERIFY(second.ActivateRunningCopy());
    QTRY_COMPARE(activated.count(), 1);
  }

  // The prepared program folder's sample database opens at the first start.
  void firstStartOpensTheBuiltInDataSet() {
    // Both the plain and the plus files are built from Kifu/Sorvi.idx. The caption must then end
    // with the .ipx path, so the plus form is the one opened.
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("Kifu"));
    QVERIFY(sorvi::CreatePlainFiles(program.File("Kifu/Sorvi.idx")));
    QVERIFY(sorvi::CreatePlusFiles(program.File("Kifu/Sorvi.idx")));
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(form.windowTitle().endsWith(QString::fromStdString(program.File("Kifu/Sorvi.ipx")) +
                                        QString::fromUtf8(u8"）")));
    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
  }

  // A LastKifFile that names the .IDX is replaced at load by the .IPX beside it, and so is the
  // matching recent entry. Recent1 names a file that does not exist, so it is emptied.
  void lastDatabaseOpensAsThePlusDatabase() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    const std::string idx = program.File("db/Games.IDX");
    std::filesystem::create_directories(program.File("db"));
    QVERIFY(sorvi::CreatePlainFiles(idx));
    QVERIFY(sorvi::CreatePlusFiles(idx));
    // This makes sure the plus file is really on disk before the settings name only the .IDX.
    QVERIFY(std::filesystem::exists(program.File("db/Games.IPX")));
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\nRecent1=\"" +
                                      program.File("gone.idx") + "\"\r\n");
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    QCOMPARE(form.CurrentSettings().shogi.lastKifFile, program.File("db/Games.IPX"));
    QCOMPARE(form.CurrentSettings().shogi.recent[0], program.File("db/Games.IPX"));
    QCOMPARE(form.CurrentSettings().shogi.recent[1], std::string());  // the missing one
    // A recent menu item shows an &-numbered accelerator and the file name alone, not the path.
    QCOMPARE(form.Menus().recent[0]->text(), QString("&1 Games.IPX"));
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(form.windowTitle().endsWith(QString::fromUtf8(u8"（棋譜ファイル： ") +
                                        QString::fromStdString(program.File("db/Games.IPX")) +
                                        QString::fromUtf8(u8"）")));
    sorvi::testing::KeepScreenshot(form, "main_window_with_database");
    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
    // The replaced .IPX path, not the .IDX from the file, must be written as LastKifFile at exit.
    QVERIFY(
        program.Read("SORVIWIN.INI").find("LastKifFile=\"" + program.File("db/Games.IPX") + "\"") !=
        std::string::npos);
  }

  // Dropping a file, the open command and the recent-file items all open through the
  // same procedure: caption, recent list, last file and the kind's menus follow.
  void droppingOpeningAndRecentItemsOpenTheDatabase() {
    // first has both forms, while second and third are plain only. Dropping third shows that a
    // drop ignores plain databases, and the open command still accepts second.
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    const std::string first = program.File("db/first.idx");
    const std::string second = program.File("db/second.idx");
    QVERIFY(sorvi::CreatePlainFiles(first) && sorvi::CreatePlusFiles(first));
    QVERIFY(sorvi::CreatePlainFiles(second));
    QVERIFY(sorvi::CreatePlainFiles(program.File("db/third.idx")));
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(form.windowTitle(), QString("Sorvi for Win"));
    const sorvi::MainMenus& menus = form.Menus();
    QVERIFY(menus.open->isEnabled());
    const auto caption = [](const std::string& path) {
      return QString("Sorvi for Win") + QString::fromUtf8(u8"　（棋譜ファイル： ") +
             QString::fromStdString(path) + QString::fromUtf8(u8"）");
    };
    // QVERIFY inside this lambda returns only from the lambda on failure; the failure is still
    // recorded for the test.
    const auto drop = [&form](const std::string& path) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
      // The drop goes to the widget that accepted the drag's entry.
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&form, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&form, &event);
    };

    // After the drop, only the first recent item is shown, and the plus-only menu is shown while
    // the plain duplicates menu is hidden.
    drop(first);  // the .ipx beside it opens
    const std::string firstPlus = program.File("db/first.ipx");
    QCOMPARE(form.windowTitle(), caption(firstPlus));
    QCOMPARE(form.CurrentSettings().shogi.lastKifFile, firstPlus);
    QCOMPARE(menus.recent[0]->text(), QString("&1 first.ipx"));
    QVERIFY(menus.recent[0]->isVisible() && menus.recent[0]->isEnabled());
    QVERIFY(!menus.recent[1]->isVisible());
    QVERIFY(menus.plusTools->menuAction()->isVisible());
    QVERIFY(!menus.plainDuplicates->menuAction()->isVisible());

    drop(program.File("db/third.idx"));  // plain: a drop opens plus databases only
    QCOMPARE(form.windowTitle(), caption(firstPlus));

    QString startFolder;
    // The hook records the folder the dialog starts in, which is expected to be the folder of the
    // last opened file. It then chooses second.
    form.openDialogHook = [&](QFileDialog& dialog) {
      startFolder = dialog.directory().absolutePath();
      dialog.selectFile(QString::fromStdString(second));
      static_cast<QDialog&>(dialog).accept();  // public there, and checks the choice
    };
    // Opening second puts it at the top of the recent list and pushes first.ipx down to &2.
    // Because second is plain, the two kinds' menus swap visibility.
    menus.open->trigger();
    QCOMPARE(startFolder, QString::fromStdString(program.File("db")));
    QCOMPARE(form.windowTitle(), caption(second));
    QCOMPARE(form.CurrentSettings().shogi.lastKifFile, second);
    QCOMPARE(menus.recent[0]->text(), QString("&1 second.idx"));
    QCOMPARE(menus.recent[1]->text(), QString("&2 first.ipx"));
    QVERIFY(!menus.plusTools->menuAction()->isVisible());
    QVERIFY(menus.plainDuplicates->menuAction()->isVisible());

    // A recent item asks a Yes/Cancel question naming the file. The scripted No must leave second
    // open; the Yes that follows opens first.ipx and moves it back to the top.
    run.questions.answers = {Answer::kNo};
    menus.recent[1]->trigger();
    QCOMPARE(
        run.questions.asked,
        std::vector<std::string>{"\"" + firstPlus +
                                 sorvi::Utf8Bytes(u8"\" を読み込みます。\r\r　よろしいですか？")});
    QCOMPARE(run.questions.buttons.back(), sorvi::Buttons::kYesCancel);
    QCOMPARE(form.windowTitle(), caption(second));
    run.questions.answers = {Answer::kYes};
    menus.recent[1]->trigger();
    QCOMPARE(form.windowTitle(), caption(firstPlus));
    QCOMPARE(menus.recent[0]->text(), QString("&1 first.ipx"));
    QCOMPARE(menus.recent[1]->text(), QString("&2 second.idx"));

    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
    // The order of the recent list and the last file must reach the settings file in the same form
    // the menus showed.
    const sorvi::Settings written = sorvi::SettingsFile(program.File("SORVIWIN.INI")).Read();
    QCOMPARE(written.shogi.lastKifFile, firstPlus);
    QCOMPARE(written.shogi.recent[0], firstPlus);
    QCOMPARE(written.shogi.recent[1], second);
  }

  // A last database that is refused at start is forgotten, with the refusal's message.
  void aBrokenLastDatabaseIsForgotten() {
    // The files are filled with zero bytes, 96 for the index and 1024 for the record file, so the
    // header reports no games and the database is refused at start.
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("db/broken.idx", std::string(32 * 3, '\0'));  // header: no games
    program.Write("db/broken.kif", std::string(512 * 2, '\0'));
    const std::string broken = program.File("db/broken.idx");
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + broken + "\"\r\n");
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    // Before show() the broken file is still listed, so the refusal happens during the start that
    // follows show().
    QCOMPARE(form.Menus().recent[0]->text(), QString("&1 broken.idx"));
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(form.windowTitle(), QString("Sorvi for Win"));
    QCOMPARE(form.CurrentSettings().shogi.lastKifFile, std::string());
    QVERIFY(!form.Menus().recent[0]->isVisible());
    // The message is Shift-JIS text followed by the raw path bytes, and it must appear among the
    // shown messages.
    const std::string refusal = Sjis(u8"\r棋譜ファイルが壊れています。\r\r\"") + broken + "\"";
    QVERIFY(
        std::any_of(run.messages.shown.begin(), run.messages.shown.end(),
                    [&](const sorvi::RecordedMessages::Entry& e) { return e.text == refusal; }));
    run.questions.answers = {Answer::kYes};
    QVERIFY(form.close());
  }
};

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
