// The game list window opened from the main window: a game chosen there is replayed,
// and deleting games there leaves no stale game on the board.
#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;

namespace {

// The main window as started by the program: the sample database opened at start and
// the long-lived windows created, so slot 10 shows the real list window.
struct ListWindowRun {
  ListWindowRun() : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");
    std::filesystem::create_directories(program.File("db"));
    idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
  }
  ~ListWindowRun() {
    run.questions.answers = {Answer::kYes};
    form->close();
  }
  // Presses slot 10 and, once the list is up, sends it `keys`.
  void ShowListAndPress(std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    QTimer::singleShot(0, [this, keys] {
      auto* list = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(list != nullptr && list->objectName() == "TFormItiran");
      sawList = true;
      // The list window takes the keys of its rows.
      QWidget* rows = list->findChild<QWidget*>("TaikyokuBox1");
      QVERIFY(rows != nullptr);
      for (const auto& [key, modifiers] : keys) QTest::keyClick(rows, key, modifiers);
      if (list->isVisible()) list->reject();
    });
    form->Controls().Button(sorvi::slot::kGameList)->click();
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::string idx;
  std::unique_ptr<sorvi::TForm1> form;
  bool sawList = false;
};

}  // namespace

class MainWindowGameListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void chosenGameIsReplayed() {
    ListWindowRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.ShowListAndPress({{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}});
    QVERIFY(w.sawList);
    QCOMPARE(w.form->Shown().recordNumber, 2);
    QVERIFY(w.form->Kif().moveCount > 0);
    QVERIFY(w.form->Controls().MoveList()->count() > 0);

    // Closing the list keeps the game on the board.
    w.ShowListAndPress({});
    QCOMPARE(w.form->Shown().recordNumber, 2);
  }

  void deletingInTheListClearsTheShownGame() {
    ListWindowRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.ShowListAndPress({{Qt::Key_Return, Qt::NoModifier}});
    QCOMPARE(w.form->Shown().recordNumber, 1);

    // Ctrl+Alt+D deletes the highlighted game without a question; game 2 becomes game 1,
    // so the board must not go on claiming to show game 1.
    w.ShowListAndPress({{Qt::Key_D, Qt::ControlModifier | Qt::AltModifier}});
    QCOMPARE(w.form->Shown().recordNumber, 0);
    QCOMPARE(w.form->Kif().moveCount, 0);
    for (const sorvi::HistorySlot& slot : w.form->Kif().slots) QCOMPARE(int(slot.used), 0);
  }

  void sortingTheDatabaseForgetsTheShownGame() {
    ListWindowRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.ShowListAndPress({{Qt::Key_Return, Qt::NoModifier}});
    QCOMPARE(w.form->Shown().recordNumber, 1);

    // Sorting renumbers the games: the board must not keep a number that now names
    // another game.
    w.form->RebuildCommands().Sort(sorvi::SortOrder::kAscending);
    const std::string done = sorvi::Utf8ToSjisLossy(u8"\rファイルのソートが終わりました。");
    QVERIFY(std::any_of(w.run.messages.shown.begin(), w.run.messages.shown.end(),
                        [&](const auto& m) { return m.text == done; }));
    QCOMPARE(w.form->Shown().recordNumber, 0);
    QCOMPARE(w.form->Kif().moveCount, 0);
  }
};

QTEST_MAIN(MainWindowGameListTest)
#include "main_window_game_list_test.moc"
