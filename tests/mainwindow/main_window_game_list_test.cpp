// The game list window opened from the main window: a game chosen there is replayed,
// deleting games there leaves no stale game on the board, the list takes the main
// window's list font and starts again at the first game when the database is reopened.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "database/duplicate_search.h"
#include "database/ui/form_dup_chk.h"
#include "listsearch/search_unavailable.h"
#include "listsearch/ui/form_itiran.h"
#include "mainwindow/board/ui/board_view.h"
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
  // `copies` of the sample records, two games each.
  explicit ListWindowRun(int copies = 1) : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");
    std::filesystem::create_directories(program.File("db"));
    std::vector<std::string> records;
    for (int i = 0; i < copies; ++i) {
      records.insert(records.end(), sorvi::testing::kSampleRecords.begin(),
                     sorvi::testing::kSampleRecords.end());
    }
    idx = sorvi::testing::MakeSampleDatabase(program.File("db/"), records);
    QVERIFY(!idx.empty());
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
  }
  ~ListWindowRun() {
    run.questions.answers = {Answer::kYes};
    form->close();
  }
  // Presses slot 10 and, once the list is up, sends it `keys`; then presses the button
  // named `last`, or closes the list.
  void ShowListAndPress(std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys,
                        const char* last = nullptr) {
    QTimer::singleShot(0, [this, keys, last] {
      auto* list = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(list != nullptr && list->objectName() == "TFormItiran");
      sawList = true;
      // The list window takes the keys of its rows.
      QWidget* rows = list->findChild<QWidget*>("TaikyokuBox1");
      QVERIFY(rows != nullptr);
      for (const auto& [key, modifiers] : keys) QTest::keyClick(rows, key, modifiers);
      if (last != nullptr) QTest::mouseClick(list->findChild<QPushButton*>(last), Qt::LeftButton);
      if (list->isVisible()) list->reject();
    });
    form->Controls().Button(sorvi::slot::kGameList)->click();
  }
  // Each time the list window comes up, however it was opened, runs the next of `looks`
  // on it and then closes it, unless the look closed it by one of its buttons.
  void WhenListShows(std::vector<std::function<void(sorvi::TFormItiran&)>> looks) {
    auto* poll = new QTimer(form.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, looks, next = std::size_t{0}]() mutable {
      auto* list = dynamic_cast<sorvi::TFormItiran*>(QApplication::activeModalWidget());
      if (list == nullptr || !list->isVisible()) return;
      if (++next == looks.size()) {
        poll->stop();
        poll->deleteLater();
      }
      looks[next - 1](*list);
      if (list->isVisible()) static_cast<QDialog*>(list)->reject();
    });
    poll->start();
  }
  int HighlightedRow(sorvi::TFormItiran& list) {
    return list.findChild<QListWidget*>("TaikyokuBox1")->currentRow();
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

  void reopenedDatabaseListsFromItsFirstGame() {
    ListWindowRun w(11);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.ShowListAndPress({{Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}});
    w.form->RebuildCommands().Sort(sorvi::SortOrder::kAscending);
    // The list starts again at its first game, which Enter opens.
    w.ShowListAndPress({{Qt::Key_Return, Qt::NoModifier}});
    QCOMPARE(w.form->Shown().recordNumber, 1);
  }

  // Until the search conditions dialog is connected, 絞込検索 says so and brings the list
  // back at the same game; a deletion before it still clears the shown game.
  void narrowingWithoutTheSearchReturnsToTheList() {
    ListWindowRun w(12);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->hooks.search = nullptr;  // no search conditions dialog
    w.ShowListAndPress({{Qt::Key_Return, Qt::NoModifier}});
    QCOMPARE(w.form->Shown().recordNumber, 1);
    int pageStart = 0, row = -1;
    w.WhenListShows({[](sorvi::TFormItiran& list) {
                       QWidget* rows = list.findChild<QWidget*>("TaikyokuBox1");
                       for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Down}) {
                         QTest::keyClick(rows, key);
                       }
                       QTest::keyClick(rows, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
                       QTest::mouseClick(list.findChild<QPushButton*>("SbrBtn"), Qt::LeftButton);
                     },
                     [&](sorvi::TFormItiran& list) {
                       pageStart = list.PageStart();
                       row = w.HighlightedRow(list);
                     }});
    w.form->Controls().Button(sorvi::slot::kGameList)->click();
    QCOMPARE(pageStart, 21);
    QCOMPARE(row, 2);
    const auto& shown = w.run.messages.shown;
    QCOMPARE(std::count_if(shown.begin(), shown.end(),
                           [](const auto& m) {
                             return m.kind == sorvi::MessageKind::kInformation &&
                                    m.text == sorvi::kSearchUnavailableText;
                           }),
             1);
    QVERIFY(!w.form->IchiranTimer().isActive());
    QCOMPARE(w.form->Shown().recordNumber, 0);
  }

  // 重複棋譜検索 over two copies of the sample games: the list window shows both sets.
  void duplicateSearchShowsItsSetsInTheList() {
    ListWindowRun w(2);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->dupChkDialogHook = [](sorvi::TFormDupChk& dialog) {
      dialog.BoxAt(sorvi::TFormDupChk::kPlayers)->setChecked(false);
      dialog.BoxAt(sorvi::TFormDupChk::kMoves)->setChecked(true);
      dialog.OkBtnClick();
    };
    int rows = -1;
    w.WhenListShows({[&](sorvi::TFormItiran& list) {
      rows = list.findChild<QListWidget*>("TaikyokuBox1")->count();
    }});
    w.form->FindDuplicateGamesCommand();
    QCOMPARE(rows, 4);
    const auto& shown = w.run.messages.shown;
    QVERIFY(std::any_of(shown.begin(), shown.end(), [](const auto& m) {
      return m.text == sorvi::DuplicatesFoundMessage(2);
    }));
  }

  void theListTextIsAsHighAsTheMoveList() {
    ListWindowRun w(12);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    for (const sorvi::LayoutSize layout :
         {sorvi::LayoutSize::kSmall, sorvi::LayoutSize::kStandard, sorvi::LayoutSize::kLarge}) {
      w.form->ChangeLayout(layout);
      QCOMPARE(w.form->Board().Layout(), layout);
      const int moveList = w.form->Controls().MoveList()->font().pixelSize();
      int rows = 0, header = 0, width = 0;
      w.WhenListShows({[&](sorvi::TFormItiran& list) {
        rows = list.findChild<QListWidget*>("TaikyokuBox1")->font().pixelSize();
        header = list.findChild<QWidget*>("HeaderControl1")->font().pixelSize();
        width = list.width();
        const char* names[] = {"game_list_window_large", "game_list_window_standard",
                               "game_list_window_small"};
        sorvi::testing::KeepScreenshot(list, names[static_cast<int>(layout)]);
      }});
      w.form->Controls().Button(sorvi::slot::kGameList)->click();
      QCOMPARE(rows, moveList);
      QCOMPARE(header, moveList);
      QCOMPARE(width, layout == sorvi::LayoutSize::kSmall ? 604 : 786);
    }
  }
};

QTEST_MAIN(MainWindowGameListTest)
#include "main_window_game_list_test.moc"
