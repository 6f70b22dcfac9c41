// Replay in the main window against a real plus database (the interchange fixtures
// imported into a temporary folder): opening a game from the game list, stepping with
// buttons, keys and the list, automatic replay, the one-by-one list, the variation
// trial and the record switcher. Set SORVI_SCREENSHOT_DIR to keep a picture mid-replay.
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "database/game_list.h"
#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/form_kif_chg.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "screenshot.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;
namespace slot = sorvi::slot;

namespace {

std::string Sjis(const char8_t* utf8) { return sorvi::Utf8ToSjisLossy(utf8); }

// Record entry and unsaved changes as the tests need them.
class EntryServices : public sorvi::BasicStartupServices {
 public:
  using BasicStartupServices::BasicStartupServices;
  bool RecordEntryInProgress() const override { return entering; }
  bool RecordModified() const override { return modified; }
  bool entering = false;
  bool modified = false;
};

class QueuedVoice : public sorvi::ReadingQueue {
 public:
  std::size_t QueuedChars() const override { return chars; }
  void Clear() override { chars = 0; }
  std::size_t chars = 0;
};

// A window with the sample database open and a game list that hands over `chosen`.
struct ReplayWindow {
  explicit ReplayWindow(bool withDatabase = true) : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");  // sound output is usable
    if (withDatabase) {
      std::filesystem::create_directories(program.File("db"));
      idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
      program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
      state.idxPath = idx;
      state.kind = sorvi::DatabaseKind::kPlus;
      sorvi::LoadGameList(state);
    }
    run.options.services = &services;
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->hooks.gameList = [this](std::string& keyLine) {
      ++listShown;
      keyLine = KeyLine(chosen, ply);
      return listResult;
    };
    form->show();
  }
  ~ReplayWindow() {
    run.questions.answers = {Answer::kYes};
    form->close();
  }
  std::string KeyLine(int game, int firstPly = -1) const {
    sorvi::RecordedMessages quiet;
    const auto plus =
        sorvi::ReadPlusIndexRecord(idx, game, quiet).value_or(sorvi::PlusIndexRecord{});
    sorvi::GameListEntry entry = state.gameList.at(static_cast<std::size_t>(game - 1));
    entry.matchedPly = static_cast<std::int16_t>(firstPly);
    return sorvi::MakeGameKeyLine(entry, {}, state.kind, plus).value_or("");
  }
  void Click(int s) { form->Controls().Button(s)->click(); }
  void Open(int game) {
    chosen = game;
    Click(slot::kGameList);
  }
  QListWidget* List() const { return form->Controls().MoveList(); }
  int Current() const { return form->Kif().currentMove; }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  EntryServices services{run.messages};
  std::string idx;
  sorvi::DatabaseState state;
  std::unique_ptr<sorvi::TForm1> form;
  int chosen = 1;
  int ply = -1;  // the key line's first ply
  int listResult = sorvi::kGameListOpened;
  int listShown = 0;
};

}  // namespace

class MainWindowReplayTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensWithNoGameThenTheChosenGameAtItsStart() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(w.form->Kif().moveCount, 0);
    QCOMPARE(w.List()->count(), 0);
    QCOMPARE(w.form->Shown().recordNumber, 0);

    w.Open(1);
    QCOMPARE(w.listShown, 1);
    QCOMPARE(w.form->Shown().recordNumber, 1);
    QCOMPARE(w.form->Kif().moveCount, 7);
    QCOMPARE(w.Current(), 0);
    QCOMPARE(w.List()->count(), 8);
    QCOMPARE(w.List()->item(0)->text(), QString::fromUtf8(u8"001  ▲７六歩"));
    QCOMPARE(w.List()->item(7)->text(), QString::fromUtf8(u8"7手まで先手勝ち"));
    QCOMPARE(w.List()->currentRow(), -1);
    QVERIFY(w.form->InfoPanel()->text().startsWith(QString::fromUtf8(u8"1999年07月15日　")));
    QCOMPARE(w.form->TimePanel()->text(), QString());
    QCOMPARE(w.form->Controls().ListLabel()->text(), QString::fromUtf8(u8"（全表示）"));

    // Comments: a right-click with no row selected is the start position's; a double
    // click and Enter name the selected move.
    std::vector<int> comments;
    w.form->hooks.commentDialog = [&](int move) { comments.push_back(move); };
    QTest::mousePress(w.List()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const QRect row2 = w.List()->visualItemRect(w.List()->item(2));
    // A real double click starts with a click; the test's event does not.
    QTest::mouseClick(w.List()->viewport(), Qt::LeftButton, {}, row2.center());
    QTest::mouseDClick(w.List()->viewport(), Qt::LeftButton, {}, row2.center());
    QTest::keyClick(w.List(), Qt::Key_Return);
    QCOMPARE(comments, (std::vector<int>{0, 3, 3}));
    QCOMPARE(w.Current(), 3);

    // TimeDisp: rows padded to 15 bytes, minutes of moves of a minute or more.
    w.form->MutableSettings().shogi.timeDisp = true;
    w.Open(1);
    QCOMPARE(w.List()->item(0)->text(), QString::fromUtf8(u8"001  ▲７六歩  "));
    QCOMPARE(w.List()->item(1)->text(), QString::fromUtf8(u8"002* △３四歩    1"));
    QCOMPARE(w.List()->item(7)->text(), QString::fromUtf8(u8"7手まで先手勝ち"));

    // A key line naming a ply (a position search's match) opens the game there.
    w.ply = 4;
    w.Open(1);
    QCOMPARE(w.Current(), 4);
    QCOMPARE(w.List()->currentRow(), 3);
  }

  // Buttons, window keys and list keys step alike; at the last move a step forward
  // selects the result line and the next step back only leaves it.
  void stepsWithButtonsKeysAndTheResultLine() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.Open(1);
    for (int i = 0; i < 3; ++i) w.Click(slot::kForward);
    QCOMPARE(w.Current(), 3);
    QCOMPARE(w.List()->currentRow(), 2);
    QCOMPARE(w.form->TimePanel()->text(),
             QString::fromUtf8(u8" 消費時間： ▲   0分 19秒 ： △   1分  5秒"));
    QTest::keyClick(w.form.get(), Qt::Key_Right);
    QCOMPARE(w.Current(), 4);
    QTest::keyClick(w.List(), Qt::Key_Up);  // the list passes the key on
    QCOMPARE(w.Current(), 3);
    QCOMPARE(w.List()->currentRow(), 2);
    w.form->Board().FinishGlide();
    sorvi::testing::SaveScreenshot(w.form->grab().toImage(), "main_window_replay");

    QTest::keyClick(w.List(), Qt::Key_End);
    QCOMPARE(w.Current(), 7);
    QCOMPARE(w.List()->currentRow(), 7);  // the result line
    // The ending action (投了, 30 s) is counted on the result line.
    QCOMPARE(w.form->TimePanel()->text(),
             QString::fromUtf8(u8" 消費時間： ▲   0分 49秒 ： △   1分 38秒"));
    w.Click(slot::kBack);
    QCOMPARE(w.Current(), 7);
    QCOMPARE(w.List()->currentRow(), 6);
    w.Click(slot::kBack);
    QCOMPARE(w.Current(), 6);
    w.Click(slot::kForward);
    w.Click(slot::kForward);
    QCOMPARE(w.List()->currentRow(), 7);

    // Clicking the time panel shows the time left of the five-hour limits.
    w.form->StatusBar1Click();
    QCOMPARE(w.form->TimePanel()->text(),
             QString::fromUtf8(u8" 残り時間： ▲ 299分 11秒 ： △ 298分 22秒"));

    QTest::keyClick(w.form.get(), Qt::Key_Home);
    QCOMPARE(w.Current(), 0);
    QCOMPARE(w.form->TimePanel()->text(), QString());
    const QRect row4 = w.List()->visualItemRect(w.List()->item(4));
    QTest::mouseClick(w.List()->viewport(), Qt::LeftButton, {}, row4.center());
    QCOMPARE(w.Current(), 5);
  }

  void automaticReplayStopsByItselfAtTheLastMove() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.Open(1);
    sorvi::BoardControls& controls = w.form->Controls();
    w.Click(slot::kAutoReplay);
    QCOMPARE(w.Current(), 1);  // the first step at once
    QVERIFY(w.form->PlayTimer().isActive());
    QCOMPARE(w.form->PlayTimer().interval(), 900);  // Speed 3
    QCOMPARE(controls.Codes()[0], sorvi::kReplayRunningCode);
    QVERIFY(controls.Button(slot::kAutoReplay)->Pressed());
    int ticks = 0;
    while (w.form->PlayTimer().isActive() && ticks < 20) {
      w.form->PlayTimerTimer();
      ++ticks;
    }
    QCOMPARE(ticks, 7);  // six moves and the step onto the result line
    QCOMPARE(w.Current(), 7);
    QCOMPARE(w.List()->currentRow(), 7);
    QCOMPARE(controls.Codes()[0], 0);
    QVERIFY(!controls.Button(slot::kAutoReplay)->Pressed());

    // Fast replay waits for its timer; a second press stops it.
    QTest::keyClick(w.form.get(), Qt::Key_Home);
    w.Click(slot::kFastReplay);
    QCOMPARE(w.Current(), 0);
    QCOMPARE(w.form->PlayTimer().interval(), 450);
    QCOMPARE(controls.Codes()[6], sorvi::kReplayRunningCode);
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 1);
    w.Click(slot::kFastReplay);
    QVERIFY(!w.form->PlayTimer().isActive());
    QCOMPARE(controls.Codes()[6], 9);
  }

  void aQueuedVoiceHoldsTheReplayWithYomiWait() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QueuedVoice voice;
    w.form->SetReadingQueue(&voice);
    w.form->MutableSettings().shogi.yomiage = true;
    w.form->MutableSettings().shogi.yomiWait = true;
    w.Open(1);
    w.Click(slot::kFastReplay);
    QVERIFY(w.form->SoundUsable());
    voice.chars = 4;
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 0);
    voice.chars = 3;
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 1);
    w.form->MutableSettings().shogi.yomiWait = false;
    voice.chars = 40;
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 2);
  }

  void oneByOneListGrowsWithTheReplay() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.Open(1);
    w.Click(slot::kForward);
    w.form->ImgKifBoxClick();
    QCOMPARE(w.form->Controls().ListLabel()->text(), QString::fromUtf8(u8"（一手毎）"));
    QCOMPARE(w.List()->count(), 1);
    QTest::keyClick(w.form.get(), Qt::Key_Home);
    QCOMPARE(w.List()->count(), 1);
    for (int i = 0; i < 3; ++i) w.Click(slot::kForward);
    QCOMPARE(w.List()->count(), 3);
    QCOMPARE(w.List()->currentRow(), 2);
    // Opening another game keeps the mode: its list starts empty.
    w.Open(2);
    QCOMPARE(w.List()->count(), 0);
    w.form->ImgKifBoxClick();
    QCOMPARE(w.List()->count(), 3);  // 2 moves and the result line
  }

  void variationTrialAlwaysGivesTheRecordBack() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    std::vector<bool> menus;
    w.form->hooks.recordMenus = [&](bool enabled) { menus.push_back(enabled); };
    w.Open(1);
    for (int i = 0; i < 3; ++i) w.Click(slot::kForward);
    const sorvi::Position at3 = w.form->Kif().pos;
    w.Click(slot::kVariation);
    QVERIFY(w.form->Replaying().InTrial());
    QVERIFY(w.form->Controls().Button(slot::kVariation)->Pressed());
    QCOMPARE(w.form->Kif().moveCount, 3);
    QCOMPARE(w.List()->count(), 3);
    w.Click(slot::kBack);  // not before the move where the trial began
    QCOMPARE(w.Current(), 3);
    w.form->ImgKifBoxClick();  // no mode switch during the trial
    QCOMPARE(w.form->Controls().ListLabel()->text(), QString::fromUtf8(u8"（全表示）"));

    w.Click(slot::kVariation);
    QVERIFY(!w.form->Replaying().InTrial());
    QVERIFY(!w.form->Controls().Button(slot::kVariation)->Pressed());
    QCOMPARE(w.form->Kif().moveCount, 7);
    QCOMPARE(w.Current(), 3);
    QCOMPARE(w.form->Kif().pos.board, at3.board);
    QCOMPARE(w.List()->count(), 8);
    QCOMPARE(menus, (std::vector<bool>{true, false, true}));
  }

  void recordSwitcherChangesNothingForAnUnusedSlot() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.Open(1);
    for (int i = 0; i < 5; ++i) w.Click(slot::kForward);
    w.Open(2);
    QCOMPARE(w.form->Kif().currentSlot, 1);
    w.Click(slot::kForward);

    int beeps = -1;
    QStringList rows;
    w.form->kifChgDialogHook = [&](sorvi::TFormKifChg& dialog) {
      QCOMPARE(dialog.windowTitle(), QString::fromUtf8(u8"棋譜切り替え"));
      for (int i = 0; i < dialog.SlotList()->count(); ++i)
        rows << dialog.SlotList()->item(i)->text();
      dialog.SlotList()->setCurrentRow(3);
      dialog.OkClick();
      beeps = dialog.Beeps();
      QCOMPARE(dialog.result(), 0);  // still open
      dialog.reject();
    };
    w.form->MainPanel1MouseUp();
    QCOMPARE(beeps, 1);
    QCOMPARE(rows.size(), 5);
    QVERIFY(rows[0].contains(QString::fromUtf8(u8"先手太郎")));
    QVERIFY(rows[0].endsWith(QString("      5")));
    QVERIFY(rows[3].endsWith(QString::fromUtf8(u8"未読込")));
    QCOMPARE(w.form->Shown().recordNumber, 2);
    QCOMPARE(w.Current(), 1);

    // Back to the first game, at the move it was left at.
    w.form->kifChgDialogHook = [](sorvi::TFormKifChg& dialog) {
      dialog.SlotList()->setCurrentRow(0);
      dialog.OkClick();
    };
    w.form->MainPanel1MouseUp();
    QCOMPARE(w.form->Shown().recordNumber, 1);
    QCOMPARE(w.form->Kif().currentSlot, 0);
    QCOMPARE(w.Current(), 5);
    QCOMPARE(w.List()->currentRow(), 4);
    QCOMPARE(w.form->Kif().slots[1].counters.currentMove, 1);
  }

  void recordEntryAndUnsavedChangesHoldTheButtons() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.Open(1);
    w.services.entering = true;
    w.Click(slot::kGameList);
    QCOMPARE(w.listShown, 1);
    QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\r対局／棋譜入力中はこの操作はできません！"));
    w.Click(slot::kForward);  // stepping stays allowed
    QCOMPARE(w.Current(), 1);

    w.services.entering = false;
    w.services.modified = true;
    w.run.questions.answers = {Answer::kNo};
    w.Click(slot::kGameList);
    QCOMPARE(w.listShown, 1);
    QCOMPARE(w.run.questions.asked.back(),
             sorvi::Utf8Bytes(u8"保存されていない棋譜が残っています。\r破棄してよろしいですか？"));
    w.run.questions.answers = {Answer::kYes};
    w.Click(slot::kGameList);
    QCOMPARE(w.listShown, 2);

    // A button released outside itself only restores its face.
    w.services.modified = false;
    sorvi::OperationButton* forward = w.form->Controls().Button(slot::kForward);
    QTest::mousePress(forward, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(forward->Pressed());
    QTest::mouseRelease(forward, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(!forward->Pressed());
    QCOMPARE(w.Current(), 0);
  }

  void theGameListCanAskForANarrowedSearch() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    std::vector<bool> searches;
    w.form->hooks.search = [&](bool narrowing) {
      searches.push_back(narrowing);
      return false;
    };
    w.listResult = sorvi::kGameListNarrow;
    w.Click(slot::kGameList);
    QVERIFY(w.form->IchiranTimer().isActive());
    QCOMPARE(w.form->IchiranTimer().interval(), 10);
    QTRY_COMPARE(searches, std::vector<bool>{true});
    QVERIFY(!w.form->IchiranTimer().isActive());
    w.Click(slot::kSearch);
    QCOMPARE(searches, (std::vector<bool>{true, false}));
  }

  void withoutADatabaseSearchEditingAndTheListExplain() {
    ReplayWindow w(false);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    struct Case {
      int slot;
      const char8_t* message;
    };
    const Case cases[] = {
        {slot::kSearch, u8"棋譜が読み込まれていません！\r\r先に棋譜ファイルを読み込んで下さい。"},
        {slot::kPositionEditing,
         u8"棋譜ファイルが読み込まれていません！\r\r先に棋譜ファイルを読み込んでください。"},
        {slot::kGameList, u8"一覧表に表示する棋譜はありません。"},
    };
    for (const Case& c : cases) {
      w.Click(c.slot);
      QCOMPARE(w.run.messages.shown.back().text, Sjis(c.message));
    }
    QCOMPARE(w.listShown, 0);
    w.Click(slot::kAutoReplay);  // no moves: nothing runs
    QVERIFY(!w.form->PlayTimer().isActive());
    QVERIFY(!w.form->Controls().Button(slot::kAutoReplay)->Pressed());
  }
};

QTEST_MAIN(MainWindowReplayTest)
#include "main_window_replay_test.moc"
