// Replay in the main window against a real plus database (the interchange fixtures
// imported into a temporary folder): opening a game from the game list, stepping with
// buttons, keys and the list, automatic replay, the one-by-one list, the variation
// trial and the record switcher. Set SORVI_SCREENSHOT_DIR to keep a picture mid-replay.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include "database/game_list.h"
#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/form_kensaku.h"
#include "mainwindow/board/board_geometry.h"
#include "mainwindow/board/ui/board_artwork.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/replay/record_switch.h"
#include "mainwindow/sound/sound_sequences.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/form_comment.h"
#include "mainwindow/ui/form_env.h"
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

// A game of 89 moves from the sample games (the fixtures' folder is tests/data/interchange).
const std::vector<std::string> kWithLongGame = {"kif_full_crlf.kif",
                                                "../../../data/sample/kif/game001.kif"};

// A window with the sample database open and a game list that hands over `chosen`.
struct ReplayWindow {
  explicit ReplayWindow(bool withDatabase = true,
                        const std::vector<std::string>& records = sorvi::testing::kSampleRecords,
                        bool longLived = false, bool voiceSets = false)
      : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");  // sound output is usable
    // Voice sets make reading possible (it is on by default); their files are named only.
    for (const char* set : voiceSets ? std::vector<const char*>{"WAV1", "WAV2"}
                                     : std::vector<const char*>{}) {
      for (const std::string& base : sorvi::SoundVocabulary()) {
        program.Write(std::string(set) + "/" + base + ".wav", "");
      }
    }
    if (withDatabase) {
      std::filesystem::create_directories(program.File("db"));
      idx = sorvi::testing::MakeSampleDatabase(program.File("db/"), records);
      program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
      state.idxPath = idx;
      state.kind = sorvi::DatabaseKind::kPlus;
      sorvi::LoadGameList(state);
    }
    run.options.services = &services;
    form = std::make_unique<sorvi::TForm1>(run.options);
    if (longLived) form->CreateLongLivedWindows();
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
  int TopRow() const { return List()->verticalScrollBar()->value(); }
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
  // The board is never left empty at start: the list's first game is shown.
  void startsWithTheFirstGameThenShowsTheChosenGameAtItsStart() {
    ReplayWindow w(true, {"kif_handicap_cr.kif", "kif_full_crlf.kif"});
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(w.form->Shown().recordNumber, 1);
    QCOMPARE(w.form->Kif().moveCount, 2);
    QCOMPARE(w.List()->count(), 3);
    QCOMPARE(w.listShown, 0);

    w.Open(2);
    QCOMPARE(w.form->Shown().recordNumber, 2);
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
    w.Open(2);
    QCOMPARE(w.List()->item(0)->text(), QString::fromUtf8(u8"001  ▲７六歩  "));
    QCOMPARE(w.List()->item(1)->text(), QString::fromUtf8(u8"002* △３四歩    1"));
    QCOMPARE(w.List()->item(7)->text(), QString::fromUtf8(u8"7手まで先手勝ち"));

    // A key line naming a ply (a position search's match) opens the game there.
    w.ply = 4;
    w.Open(2);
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

    // A click anywhere on the status bar shows the time left of the five-hour limits,
    // and the next one the time used again.
    QTest::mouseClick(w.form->InfoPanel(), Qt::LeftButton);
    QCOMPARE(w.form->TimePanel()->text(),
             QString::fromUtf8(u8" 残り時間： ▲ 299分 11秒 ： △ 298分 22秒"));
    QTest::mouseClick(w.form->statusBar(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(w.form->TimePanel()->text().startsWith(QString::fromUtf8(u8" 消費時間")));

    QTest::keyClick(w.form.get(), Qt::Key_Home);
    QCOMPARE(w.Current(), 0);
    QCOMPARE(w.form->TimePanel()->text(), QString());
    const QRect row4 = w.List()->visualItemRect(w.List()->item(4));
    QTest::mouseClick(w.List()->viewport(), Qt::LeftButton, {}, row4.center());
    QCOMPARE(w.Current(), 5);

    // No key or drag moves the list away from the board.
    for (const int key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_0, Qt::Key_A}) {
      QTest::keyClick(w.List(), static_cast<Qt::Key>(key));
      QCOMPARE(w.Current(), 5);
      QCOMPARE(w.List()->currentRow(), 4);
    }
    const QRect row1 = w.List()->visualItemRect(w.List()->item(1));
    QTest::mousePress(w.List()->viewport(), Qt::LeftButton, {}, row1.center());
    QMouseEvent drag(QEvent::MouseMove, QPointF(row4.center()),
                     w.List()->viewport()->mapToGlobal(QPointF(row4.center())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.List()->viewport(), &drag);
    QTest::mouseRelease(w.List()->viewport(), Qt::LeftButton, {}, row4.center());
    QCOMPARE(w.Current(), 2);
    QCOMPARE(w.List()->currentRow(), 1);
  }

  // Stepping forward scrolls the list only past move 10 with the selection more than
  // seven rows down; Home, the start button and another game bring it back to the top.
  void theListScrollsByTheReplayRules() {
    ReplayWindow w(true, kWithLongGame);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->resize(w.form->size());
    w.Open(2);
    QVERIFY(w.form->Kif().moveCount > 40);
    for (int i = 0; i < 10; ++i) w.Click(slot::kForward);
    QCOMPARE(w.TopRow(), 0);
    w.Click(slot::kForward);
    QCOMPARE(w.TopRow(), 2);
    w.Click(slot::kBack);
    QCOMPARE(w.TopRow(), 1);
    QTest::keyClick(w.form.get(), Qt::Key_Home);
    QCOMPARE(w.Current(), 0);
    QCOMPARE(w.TopRow(), 0);

    for (int i = 0; i < 30; ++i) w.Click(slot::kForward);
    QVERIFY(w.TopRow() > 0);
    w.Click(slot::kToStart);
    QCOMPARE(w.TopRow(), 0);
    for (int i = 0; i < 30; ++i) w.Click(slot::kForward);
    w.Open(1);
    QCOMPARE(w.TopRow(), 0);
    w.Open(2);
    QCOMPARE(w.TopRow(), 0);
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
    ReplayWindow w(true, sorvi::testing::kSampleRecords, false, true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(w.form->ReadingOn() && w.form->SoundUsable());
    w.form->MutableSettings().shogi.yomiWait = true;
    w.Open(1);
    w.Click(slot::kFastReplay);
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 1);
    // The click and the move are still being read: the tick waits.
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 1);
    while (!w.form->Sound().Idle()) w.form->Sound().PlayEnded();
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 2);
    w.form->MutableSettings().shogi.yomiWait = false;
    QVERIFY(w.form->Sound().QueuedChars() >= 4);
    w.form->PlayTimerTimer();
    QCOMPARE(w.Current(), 3);
  }

  // Replay clicks and reads each move in the side names of the game, then its result.
  void stepsAreClickedAndReadAloud() {
    ReplayWindow w(true, sorvi::testing::kSampleRecords, false, true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    sorvi::testing::FakeSoundPlayer& player = w.run.player;
    QCOMPARE(w.form->SoundFolder(), w.program.File("WAV1") + "/");
    w.Open(1);
    w.Click(slot::kForward);
    QCOMPARE(w.form->Sound().Text(), std::string("volquen.wav;sente.wav;76.wav;fu.wav;"));
    QCOMPARE(player.played, std::vector<std::string>{"volquen.wav"});
    // The next step cuts what is left of the first move: its click is heard at once.
    w.form->Sound().PlayEnded();
    w.Click(slot::kForward);
    QCOMPARE(w.form->Sound().Text(), std::string("volquen.wav;gote.wav;34.wav;fu.wav;"));
    QCOMPARE(player.played.back(), std::string("volquen.wav"));
    // Back: the click alone, once nothing is read.
    while (!w.form->Sound().Idle()) w.form->Sound().PlayEnded();
    w.Click(slot::kBack);
    QCOMPARE(w.form->Sound().Text(), std::string("volquen.wav;"));
    // At the end, the result line.
    w.form->KifBox1Click(static_cast<int>(w.form->Replaying().Lists().Full().size()) - 2);
    w.form->Sound().Stop();
    w.Click(slot::kForward);
    const std::string& text = w.form->Sound().Text();
    QVERIFY2(text.starts_with("made.wav;T007m.wav;Swin.wav"), text.c_str());

    // A handicap game names the sides 下手 and 上手 (上手 moves first).
    w.Open(2);
    w.Click(slot::kForward);
    QCOMPARE(w.form->Sound().Text(), std::string("volquen.wav;uwate.wav;34.wav;fu.wav;"));
  }

  void theReadingButtonSwitchesReadingAndHidesWhileEditing() {
    ReplayWindow w(true, sorvi::testing::kSampleRecords, false, true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QToolButton* button = w.form->ReadingButton();
    QVERIFY(button->isVisible() && button->isEnabled());
    QCOMPARE(button->size(), QSize(20, 20));
    QCOMPARE(button->toolTip(), QString::fromUtf8(u8"棋譜読み上げ【オン】"));
    const QWidget* board = &w.form->Board();
    QCOMPARE(button->parentWidget(), board);
    QVERIFY(button->geometry().right() >= board->width() - 4 && button->y() <= 4);
    w.Open(1);
    w.Click(slot::kForward);
    button->click();
    QVERIFY(!w.form->ReadingOn());
    QCOMPARE(button->toolTip(), QString::fromUtf8(u8"棋譜読み上げ【オフ】"));
    QCOMPARE(w.form->Sound().Text(), std::string());
    w.Click(slot::kForward);
    QCOMPARE(w.form->Sound().Text(), std::string("volquen.wav;"));
    button->click();
    QVERIFY(w.form->ReadingOn());
    for (const auto& shown : w.run.messages.shown) {
      QVERIFY(shown.text != Sjis(u8"音声ファイルを再現できません。"));
    }
    w.Click(slot::kPositionEditing);
    QCOMPARE(w.form->Mode(), sorvi::TForm1::kModePositionEditing);
    QVERIFY(!button->isVisible());
    w.Click(7);  // back to replay
    QCOMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(button->isVisible());
  }

  // A machine without sound starts and replays without a word; the message comes when
  // the user asks for reading.
  void withoutSoundNothingIsPlayedAndNothingIsSaidUntilAsked() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");
    for (const std::string& base : sorvi::SoundVocabulary()) program.Write("WAV1/" + base + ".wav", "");
    sorvi::testing::WindowRun run(program, locks);
    run.player.device = false;
    sorvi::TForm1 form(run.options);
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(!form.SoundUsable());
    const std::string unusable = Sjis(u8"音声ファイルを再現できません。");
    for (const auto& shown : run.messages.shown) QVERIFY(shown.text != unusable);
    form.ReadingButton()->click();  // off
    form.ReadingButton()->click();  // on: asked for
    QCOMPARE(run.messages.shown.back().text, unusable);
    QVERIFY(run.player.played.empty());
    run.questions.answers = {Answer::kYes};
    form.close();
  }

  // 試聴 reads the sample from the chosen set; the folder returns when the dialog closes.
  void theAuditionReadsTheChosenVoice() {
    ReplayWindow w(true, sorvi::testing::kSampleRecords, false, true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    std::string folderDuring;
    w.form->dialogHook = [&](sorvi::TFormEnv& dialog) {
      for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
        if (radio->text() == QString::fromUtf8(u8"Ｂタイプ")) radio->setChecked(true);
      }
      for (QPushButton* push : dialog.findChildren<QPushButton*>()) {
        if (push->text() == QString::fromUtf8(u8"試聴")) push->click();
      }
      folderDuring = w.form->SoundFolder();
    };
    w.form->MENU_EnvironmentClick();
    QCOMPARE(folderDuring, w.program.File("WAV2") + "/");
    QCOMPARE(w.run.player.played, std::vector<std::string>{"sente.wav"});
    QCOMPARE(w.form->Sound().Text(), std::string("sente.wav;76.wav;fu.wav"));
    QCOMPARE(w.form->SoundFolder(), w.program.File("WAV1") + "/");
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

  // 盤面反転 turns each king with its own design: side 1's 玉 turned at the top, side 2's
  // 王 upright below.
  void turningTheBoardKeepsEachKingsDesign() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.Click(slot::kTurnBoard);
    const sorvi::BoardView& view = w.form->Board();
    const sorvi::BoardArtwork& art = view.Artwork();
    const QImage shown = view.RenderImage();
    const sorvi::LayoutRect& board = view.Placement().board;
    // A square's inside (clear of the grid and star points), as shown or as `image` on
    // the clean board would look.
    const auto inside = [&](int file, int rank) {
      const sorvi::Pixel o = art.Geometry().SquareOrigin(file, rank, true);
      const QSize size = art.Pieces().Image(0).size();
      return QRect(o.x + 4, o.y + 4, size.width() - 8, size.height() - 8);
    };
    const auto drawn = [&](int file, int rank) {
      return shown.copy(inside(file, rank).translated(board.left, board.top))
          .convertToFormat(QImage::Format_RGB32);
    };
    const auto expected = [&](int image, int file, int rank) {
      QImage square = art.Board().convertToFormat(QImage::Format_RGB32);
      QPainter p(&square);
      const sorvi::Pixel o = art.Geometry().SquareOrigin(file, rank, true);
      p.drawImage(o.x, o.y, art.Pieces().Image(image));
      p.end();
      return square.copy(inside(file, rank));
    };
    QCOMPARE(drawn(5, 9), expected(sorvi::kSide1KingTurnedImage, 5, 9));
    QCOMPARE(drawn(5, 1), expected(sorvi::kSide2KingUprightImage, 5, 1));
    constexpr int kSide2KingTurnedImage = 28;  // 王 as side 2 has it unturned
    QVERIFY(drawn(5, 9) != expected(kSide2KingTurnedImage, 5, 9));
  }

  void recordSwitcherChangesNothingForAnUnusedSlot() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(w.form->Shown().recordNumber, 1);  // shown at start, in the first slot
    for (int i = 0; i < 5; ++i) w.Click(slot::kForward);
    w.Open(2);
    QCOMPARE(w.form->Kif().currentSlot, 1);
    w.Click(slot::kForward);

    int beeps = -1;
    QStringList rows;
    w.form->kifChgDialogHook = [&](sorvi::TFormKifChg& dialog) {
      QCOMPARE(dialog.windowTitle(), QString::fromUtf8(u8"棋譜切り替え"));
      // Header and rows stand in fixed-width columns, nothing cut off on the right.
      dialog.show();
      QCOMPARE(dialog.Header()->toolTip(),
               QString::fromUtf8(u8" No.  先手　　　　　 後手　　　　　　指し手数"));
      // A byte of a row takes half a full-width character.
      const qreal cell =
          QFontMetricsF(dialog.Header()->font()).horizontalAdvance(QString::fromUtf8(u8"　")) / 2;
      QVERIFY(dialog.Header()->width() >=
              cell * static_cast<qreal>(std::string(sorvi::kRecordSwitchHeader).size()));
      const std::string row0 = sorvi::RecordSwitchRow(0, w.form->Kif().slots[0]);
      QVERIFY(dialog.SlotList()->viewport()->width() >= cell * static_cast<qreal>(row0.size()));
      sorvi::testing::KeepScreenshot(dialog, "kif_chg_dialog");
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
    QCOMPARE(w.run.messages.shown.back().text,
             Sjis(u8"\r対局／棋譜入力中はこの操作はできません！"));
    w.Click(slot::kForward);  // stepping stays allowed
    QCOMPARE(w.Current(), 1);

    w.services.entering = false;
    w.services.modified = true;
    w.run.questions.answers = {Answer::kNo};
    w.Click(slot::kGameList);
    QCOMPARE(w.listShown, 1);
    QCOMPARE(w.run.questions.asked.back(),
             sorvi::Utf8Bytes(u8"保存されていない棋譜が残っています。\r破棄してよろしいですか？"));
    QCOMPARE(w.run.questions.buttons.back(), sorvi::Buttons::kYesCancel);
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

  // The search button runs the conditions dialog on the open database; its hits go to
  // the game list, and what was chosen is kept in the settings.
  void theSearchDialogFillsTheGameList() {
    ReplayWindow w(true, sorvi::testing::kSampleRecords, /*longLived=*/true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(w.form->Controls().Button(slot::kSearch)->isEnabled());
    sorvi::TFormKensaku* dialog = w.form->Windows().kensaku;
    QTimer::singleShot(0, [dialog] {
      dialog->Result()->setCurrentIndex(2);  // 先手勝ち
      dialog->StartSearch();
      if (dialog->isVisible()) dialog->reject();
    });
    w.Click(slot::kSearch);
    QCOMPARE(w.listShown, 1);
    const sorvi::DatabaseState* state = w.services.OpenDatabaseState();
    QVERIFY(!state->gameList.empty());
    QVERIFY(static_cast<std::int64_t>(state->gameList.size()) < state->gameCount);
    for (const sorvi::GameListEntry& e : state->gameList) QCOMPARE(int{e.result}, 1);
    QCOMPARE(w.form->CurrentSettings().search.shohai, 2);

    // Ctrl+Shift+M shows the player-number conversion; the name registers are there.
    QVERIFY(!w.form->Menus().playerNumbers->isVisible());
    QTest::keyClick(w.form.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.form->Menus().playerNumbers->isVisible());
    for (QAction* item : {w.form->Menus().playerNames, w.form->Menus().tournamentNames,
                          w.form->Menus().openingNames}) {
      QVERIFY(item->isEnabled());
    }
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
    QCOMPARE(w.form->InfoPanel()->text(),
             QString::fromUtf8(u8"棋譜一覧で棋譜を選びます。右クリックで棋譜を切り替えます"));
  }

  // Commands whose part is not built yet are greyed with a hint rather than silent; with
  // no database, search and position editing still say that one is needed first.
  void commandsNotBuiltYetAreGreyedWithAHint() {
    for (const bool withDatabase : {true, false}) {
      ReplayWindow w(withDatabase);
      QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
      const sorvi::ReplayHooks& hooks = w.form->hooks;
      for (const auto& [s, built] : {std::pair{slot::kSearch, bool(hooks.search)},
                                     std::pair{slot::kMateSolver, bool(hooks.mateSolver)},
                                     std::pair{slot::kDiagram, bool(hooks.diagramOutput)}}) {
        if (built) continue;
        sorvi::OperationButton* button = w.form->Controls().Button(s);
        const bool explains = !withDatabase && s == slot::kSearch;
        QCOMPARE(button->isEnabled(), explains);
        QCOMPARE(button->toolTip(), QString::fromUtf8(u8"この機能はまだ使えません"));
      }
      // Position editing is there; without a database it explains that one is needed.
      QVERIFY(w.form->Controls().Button(slot::kPositionEditing)->isEnabled());
      QCOMPARE(w.form->Controls().Button(slot::kPositionEditing)->toolTip(), QString());
      for (const int s : {slot::kForward, slot::kGameList, slot::kTurnBoard}) {
        QVERIFY(w.form->Controls().Button(s)->isEnabled());
      }
    }
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->hooks.mateSolver = [] {};
    w.Click(slot::kForward);
    QVERIFY(w.form->Controls().Button(slot::kMateSolver)->isEnabled());
    QCOMPARE(w.form->Controls().Button(slot::kMateSolver)->toolTip(), QString());
  }

  // The output keys whose commands come later give the refusals that come before them.
  void outputKeysGiveTheirRefusals() {
    {
      ReplayWindow w(false);
      QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
      QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(w.run.messages.shown.back().text,
               Sjis(u8"\r棋譜未選択のため棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。"));
      QTest::keyClick(w.List(), Qt::Key_N, Qt::ControlModifier);
      QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\r現在局面ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。"));
      const std::size_t shown = w.run.messages.shown.size();
      QTest::keyClick(w.form.get(), Qt::Key_J, Qt::ControlModifier);  // no database
      QCOMPARE(w.run.messages.shown.size(), shown);
    }
    ReplayWindow w(true, sorvi::testing::kSampleRecords, true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(w.form->Shown().recordNumber, 1);
    const std::size_t shown = w.run.messages.shown.size();
    w.form->webSaveDialogHook = [](QFileDialog&) {};  // Ctrl+J's file dialog: cancelled
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_N, Qt::Key_J}) {
      QTest::keyClick(w.form.get(), key, Qt::ControlModifier);
    }
    QCOMPARE(w.run.messages.shown.size(), shown);  // a game is shown
    w.form->NoGame();
    QTest::keyClick(w.form.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(w.run.messages.shown.back().kind, sorvi::MessageKind::kWarning);
    QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\r棋譜が入力されていません。"));

    // The export items appear only with [Export] Kakinoki on.
    const auto exportShown = [&] {
      return w.form->Menus().exportMenu->menuAction()->isVisible() &&
             w.form->Windows().itiran->findChild<QAction*>("MENU01_4")->isVisible();
    };
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    QTest::keyClick(w.form.get(), Qt::Key_E, all);
    QVERIFY(!exportShown());
    w.form->MutableSettings().dialogs.kakinoki = true;
    QTest::keyClick(w.form.get(), Qt::Key_E, all);
    QVERIFY(exportShown());
  }

  // With コメント表示 ticked, the comment of the start, of a marked move and of the end
  // follows the replay in the read-only comment window at its saved place.
  void theCommentWindowFollowsTheReplay() {
    ReplayWindow w(true, sorvi::testing::kSampleRecords, true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    sorvi::TFormComment* comment = w.form->Windows().comment;
    QVERIFY(!comment->isVisible());  // コメント表示 is off
    w.form->Menus().comment->setChecked(true);
    QVERIFY(comment->isVisible());  // the start position's comment
    const sorvi::FormSettings& placed = w.form->CurrentSettings().form;
    QCOMPARE(comment->pos(), QPoint(placed.comLeft, placed.comTop));
    QCOMPARE(comment->windowTitle(), QString::fromUtf8(u8"指し手コメント表示"));
    QCOMPARE(comment->InfoLine()->text(), QString::fromUtf8(u8" 開始局面のコメント"));
    QVERIFY(comment->Memo()->toPlainText().startsWith(QString::fromUtf8(u8"対局前のコメント")));
    QVERIFY(comment->Memo()->isReadOnly());

    w.Click(slot::kForward);
    QVERIFY(!comment->isVisible());
    w.Click(slot::kForward);
    QVERIFY(comment->isVisible());
    QCOMPARE(comment->InfoLine()->text(), QString::fromUtf8(u8" 2手目 △３四歩 のコメント"));
    QCOMPARE(comment->Memo()->toPlainText().trimmed(), QString::fromUtf8(u8"角道を開けた"));
    QTest::keyClick(comment->Memo(), Qt::Key_Right);  // replay keys reach the main window
    QCOMPARE(w.Current(), 3);
    QVERIFY(!comment->isVisible());
    QTest::keyClick(w.form.get(), Qt::Key_End);
    QCOMPARE(comment->InfoLine()->text(), QString::fromUtf8(u8" 最終局面のコメント"));
    w.Click(slot::kTurnBoard);  // the actions that leave the move hide it
    QVERIFY(!comment->isVisible());

    w.form->Menus().comment->setChecked(false);
    QTest::keyClick(w.form.get(), Qt::Key_Home);
    QVERIFY(!comment->isVisible());
  }

  // 棋譜読込 asks before an unsaved game is discarded; its filters read as the system's
  // own and still find upper-case extensions.
  void theOpenCommandAsksFirstAndFindsAnyCase() {
    ReplayWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.program.Write("db/OLD.IPX", "");
    int dialogs = 0;
    QStringList filters, listed;
    w.form->openDialogHook = [&](QFileDialog& dialog) {
      ++dialogs;
      filters = dialog.nameFilters();
      auto* view = dialog.findChild<QListView*>("listView");
      QVERIFY(view != nullptr);
      QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) >= 2);
      for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i) {
        listed << view->model()->index(i, 0, view->rootIndex()).data().toString();
      }
      dialog.reject();
    };
    w.services.modified = true;
    w.run.questions.answers = {Answer::kCancel};
    w.form->MENU01_01Click();
    QCOMPARE(dialogs, 0);
    QCOMPARE(w.run.questions.asked.back(),
             sorvi::Utf8Bytes(u8"保存されていない棋譜が残っています。\r破棄してよろしいですか？"));
    w.run.questions.answers = {Answer::kYes};
    w.form->MENU01_01Click();
    QCOMPARE(dialogs, 1);
    QCOMPARE(filters, (QStringList{QString::fromUtf8(u8"Sorviﾌﾟﾗｽ･ｲﾝﾃﾞｯｸｽ(*.ipx)"),
                                   QString::fromUtf8(u8"Sorviｲﾝﾃﾞｯｸｽ･ﾌｧｲﾙ(*.idx)")}));
    listed.sort();
    QCOMPARE(listed, (QStringList{"OLD.IPX", "games.ipx"}));
  }
};

QTEST_MAIN(MainWindowReplayTest)
#include "main_window_replay_test.moc"
