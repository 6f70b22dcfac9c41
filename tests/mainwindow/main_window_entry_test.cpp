// Record entry and position editing in the main window on the sample plus database:
// a new game played with the mouse, ended and saved; a correction that cuts later moves;
// the position editor's pieces, sides and way back.
#include <QApplication>
#include <QListWidget>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "database/index_file.h"
#include "database/load_game.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/form_tk_inf.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::BoardHit;
using sorvi::testing::TempFolder;

namespace {

BoardHit Square(int file, int rank) { return {BoardHit::Target::kSquare, file, rank, 0, 0}; }
BoardHit Hand(int side, int handKind) { return {BoardHit::Target::kHand, 0, 0, side, static_cast<sorvi::HandKind>(handKind)}; }

struct EntryRun {
  EntryRun() : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");
    std::filesystem::create_directories(program.File("db"));
    idx = sorvi::testing::MakeSampleDatabase(program.File("db/"), sorvi::testing::kSampleRecords);
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
    // The header dialog is confirmed as it opens, with 棋譜も変更する as preset.
    form->gameInfoDialogHook = [](sorvi::TFormTkInf& dialog) {
      dialog.TakeOk();
      return dialog.result();
    };
    form->promotionHook = [](sorvi::PieceKind) { return '+'; };
  }
  ~EntryRun() {
    run.questions.answers = {Answer::kYes, Answer::kYes, Answer::kYes};
    form->close();
  }
  // A move made as a user makes it: press on one place, let go on another.
  void Drag(const BoardHit& from, const BoardHit& to) {
    form->BoardPressed(from, Qt::LeftButton);
    form->BoardReleased(to, Qt::LeftButton);
  }
  // A click on a piece and a click on its target: the piece floats in between.
  void ClickClick(const BoardHit& from, const BoardHit& to) {
    form->BoardPressed(from, Qt::LeftButton);
    form->BoardReleased(from, Qt::LeftButton);
    QVERIFY(form->CarriedPiece() != 0);
    form->BoardPressed(to, Qt::LeftButton);
    form->BoardReleased(to, Qt::LeftButton);
  }
  int StoredMoves(int n) {
    const std::optional<sorvi::IndexFile> file = sorvi::ReadIndexFile(idx);
    if (!file || n > static_cast<int>(file->records.size())) return -1;
    const sorvi::IndexRecord& r = file->records[static_cast<std::size_t>(n - 1)];
    sorvi::TKifData game;
    sorvi::LoadGameRequest request;
    request.gameNumber = n;
    request.chainNumber = r.chainNumber;
    request.handicapIndex = r.handicap;
    sorvi::RecordedMessages messages;
    return sorvi::LoadGame(idx, sorvi::DatabaseKind::kPlus, request, game, messages).loaded
               ? game.moveCount
               : -1;
  }
  int StoredResult(int n) { return sorvi::ReadIndexFile(idx)->records[static_cast<std::size_t>(n - 1)].result; }
  bool Shown(const char8_t* text) {
    const std::string sjis = sorvi::Utf8ToSjisLossy(text);
    for (const auto& m : run.messages.shown) {
      if (m.text == sjis) return true;
    }
    return false;
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::string idx;
  std::unique_ptr<sorvi::TForm1> form;
};

}  // namespace

class MainWindowEntryTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void newGameIsPlayedEndedAndSaved() {
    EntryRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = static_cast<int>(sorvi::ReadIndexFile(w.idx)->records.size());
    QVERIFY(w.form->Menus().newRecord->isEnabled());
    w.form->Menus().newRecord->trigger();
    QVERIFY(w.form->EntryInProgress());
    QVERIFY(w.form->Menus().changeRecordInfo->isVisible());
    QCOMPARE(w.form->Kif().moveCount, 0);

    w.Drag(Square(7, 7), Square(7, 6));
    w.Drag(Square(7, 3), Square(7, 5));  // two squares: refused, back in place
    w.run.questions.answers = {Answer::kCancel};  // the rule question
    QCOMPARE(w.form->Kif().moveCount, 1);
    w.Drag(Square(3, 7), Square(3, 6));  // side 2 is to move: not picked up
    QCOMPARE(w.form->CarriedPiece(), 0);
    w.ClickClick(Square(3, 3), Square(3, 4));
    w.Drag(Square(8, 8), Square(2, 2));  // bishop takes bishop, promoting
    QCOMPARE(w.form->Kif().moveCount, 3);
    QCOMPARE(w.form->Kif().pos.At(2, 2), sorvi::kind::kHorse);
    QCOMPARE(w.form->Controls().MoveList()->count(), 3);
    QCOMPARE(int(w.form->Kif().pos.senteHand[sorvi::hand::kBishop]), 1);

    // Backspace takes the last move back and Shift+Backspace plays it again.
    w.form->Menus().undoStep->trigger();
    QCOMPARE(int(w.form->Kif().moveCount), 2);
    QCOMPARE(w.form->Controls().MoveList()->count(), 2);
    QCOMPARE(w.form->Kif().pos.At(8, 8), sorvi::kind::kBishop);
    w.form->Menus().redoStep->trigger();
    QCOMPARE(int(w.form->Kif().moveCount), 3);
    QCOMPARE(w.form->Kif().pos.At(2, 2), sorvi::kind::kHorse);

    w.run.questions.answers = {Answer::kYes, Answer::kNo};  // save, then no new game
    w.form->EndEntry(sorvi::EndingItem::kResignation);
    QVERIFY(!w.form->EntryInProgress());
    QVERIFY(w.Shown(u8"\r棋譜を保存しました！"));
    QCOMPARE(static_cast<int>(sorvi::ReadIndexFile(w.idx)->records.size()), before + 1);
    QCOMPARE(w.StoredMoves(before + 1), 3);
    QCOMPARE(w.StoredResult(before + 1), 1);  // three moves: side 1 made the last one
    QCOMPARE(w.form->Controls().MoveList()->count(), 4);  // the result line closes it
    QVERIFY(!w.form->Menus().saveNew->isEnabled());
  }

  // A broadcast game (a record page configured) takes its move times from KifTime.txt.
  void liveTimingRecordsTheThinkingTimes() {
    EntryRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->MutableSettings().dialogs.outPath[0] = w.program.File("live.html");
    w.form->Menus().newRecord->trigger();
    w.Drag(Square(7, 7), Square(7, 6));
    w.Drag(Square(3, 3), Square(3, 4));
    QVERIFY(w.form->Kif().Move(1)->time != 0);
    QVERIFY(w.form->Kif().Move(2)->time != 0);
    std::ifstream file(w.program.File("KifTime.txt"));
    std::string line;
    std::getline(file, line);
    QCOMPARE(line.substr(0, 4), std::string("002,"));

    // Saved after every move of the broadcast: one game, rewritten, never a second copy.
    const int before = static_cast<int>(sorvi::ReadIndexFile(w.idx)->records.size());
    QVERIFY(w.form->SaveBroadcastRecord());
    w.Drag(Square(2, 7), Square(2, 6));
    QVERIFY(w.form->SaveBroadcastRecord());
    QCOMPARE(static_cast<int>(sorvi::ReadIndexFile(w.idx)->records.size()), before + 1);
    QCOMPARE(w.StoredMoves(before + 1), 3);
    w.run.questions.answers = {Answer::kNo};
    w.form->EndEntry(sorvi::EndingItem::kSuspension);
  }

  void correctionCutsTheLaterMoves() {
    EntryRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(w.form->Shown().recordNumber, 1);
    const int stored = w.StoredMoves(1);
    QVERIFY(stored > 4);
    w.form->KifBox1Click(1);  // move 2 shown
    QCOMPARE(int(w.form->Kif().currentMove), 2);
    w.form->Menus().correctRecord->trigger();
    QVERIFY(w.form->EntryInProgress());
    QCOMPARE(int(w.form->Kif().moveCount), stored);

    // A king move no game of the sample starts with replaces move 3 and cuts the rest.
    w.Drag(Square(5, 9), Square(4, 8));
    QCOMPARE(int(w.form->Kif().moveCount), 3);
    QCOMPARE(w.form->Controls().MoveList()->count(), 3);
    w.run.questions.answers = {Answer::kYes};
    w.form->EndEntry(sorvi::EndingItem::kSuspension);
    QCOMPARE(w.StoredMoves(1), 3);
    QCOMPARE(w.StoredResult(1), 0);
  }

  // The list's 棋譜修正 with 棋譜も変更する: the game is shown and its moves are entered
  // again under the new header.
  void listCorrectionReentersTheMoves() {
    EntryRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    bool changedMoves = false;
    QTimer::singleShot(0, [&] {
      auto* list = dynamic_cast<sorvi::TFormItiran*>(QApplication::activeModalWidget());
      QVERIFY(list != nullptr);
      QTimer::singleShot(0, [&] {
        auto* info = dynamic_cast<sorvi::TFormTkInf*>(QApplication::activeModalWidget());
        QVERIFY(info != nullptr);
        QVERIFY(info->ChangeMovesButton()->isEnabled());
        info->ChangeMovesButton()->setChecked(true);
        info->GameNumber()->setCurrentIndex(5);
        info->TakeOk();
        changedMoves = true;
      });
      list->findChild<QAction*>("MENU02_2")->trigger();
      if (list->isVisible()) static_cast<QDialog*>(list)->reject();
    });
    w.form->Controls().Button(sorvi::slot::kGameList)->click();
    QVERIFY(changedMoves);
    QVERIFY(w.form->EntryInProgress());
    QCOMPARE(w.form->Entry().index.gameInMatch, std::uint16_t(5));
    QCOMPARE(w.form->Entry().recordNumber, 1);
    w.run.questions.answers = {Answer::kYes, Answer::kYes};  // keep every move, save
    w.form->EndEntry(sorvi::EndingItem::kSuspension);
    QCOMPARE(sorvi::ReadIndexFile(w.idx)->records[0].gameInMatch, std::uint16_t(5));
  }

  void positionEditingMovesPiecesAndComesBack() {
    EntryRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const std::string before = w.form->Kif().pos.PositionTextBody();
    w.form->Controls().Button(sorvi::slot::kPositionEditing)->click();
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModePositionEditing);

    w.form->RunEditingAction(3);  // the even start position
    w.Drag(Square(8, 2), Hand(1, 0));  // side 2's rook to side 1's stand
    QCOMPARE(int(w.form->Kif().pos.senteHand[sorvi::hand::kRook]), 1);
    w.form->UndoStep();
    QCOMPARE(w.form->Kif().pos.At(8, 2), sorvi::PieceKind(sorvi::kind::kRook + sorvi::kind::kSide2Offset));
    w.form->RedoStep();
    QCOMPARE(int(w.form->Kif().pos.senteHand[sorvi::hand::kRook]), 1);
    w.form->BoardPressed(Square(5, 7), Qt::RightButton);
    w.form->BoardPressed(Square(5, 7), Qt::RightButton);
    QCOMPARE(w.form->Kif().pos.At(5, 7), sorvi::PieceKind(sorvi::kind::kPawn + sorvi::kind::kSide2Offset));
    const std::string edited = w.form->Kif().pos.PositionTextBody();
    w.form->RunEditingAction(6);
    w.form->RunEditingAction(6);
    QCOMPARE(w.form->Kif().pos.PositionTextBody(), edited);  // two swaps: as it was
    w.form->RunEditingAction(9);
    QCOMPARE(int(w.form->Kif().pos.goteHand[sorvi::hand::kRook]), 0);

    // The stand menu sends the box to side 2's hand.
    w.form->standMenuHook = [](QMenu& menu) { menu.actions().first()->trigger(); };
    w.form->BoardPressed({BoardHit::Target::kPieceBox, 0, 0, 0, 1}, Qt::RightButton);
    QCOMPARE(int(w.form->Kif().pos.goteHand[sorvi::hand::kPawn]), 18);

    w.form->RunEditingAction(7);
    QCOMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QCOMPARE(w.form->Kif().pos.PositionTextBody(), before);
  }
};

QTEST_MAIN(MainWindowEntryTest)
#include "main_window_entry_test.moc"
