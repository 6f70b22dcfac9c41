// The mate solver in the main window on the sample database: a position set up in the
// position editor is searched with the real library (a mate found and played out, no
// mate, positions refused before a search), and a held search from replay is cancelled
// or outlived by the window with the scripted stand-in library.
#include <dlfcn.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/form_tume.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/mate_line_dialog.h"
#include "sample_database.h"
#include "screenshot.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::BoardHit;
using sorvi::testing::TempFolder;

namespace {

BoardHit Square(int file, int rank) { return {BoardHit::Target::kSquare, file, rank, 0, 0}; }
BoardHit Box(int handKind) {
  return {BoardHit::Target::kPieceBox, 0, 0, 0, static_cast<sorvi::HandKind>(handKind)};
}
BoardHit Side1Hand() { return {BoardHit::Target::kHand, 0, 0, 1, 0}; }

// The record as far as a search may touch it.
struct RecordState {
  int moveCount, currentMove;
  std::string position;
  bool operator==(const RecordState&) const = default;
};

struct MateRun {
  explicit MateRun(const char* library) : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_symlink(library, program.File("libtume01.so"));
    std::filesystem::create_directories(program.File("db"));
    const std::string idx =
        sorvi::testing::MakeSampleDatabase(program.File("db/"), sorvi::testing::kSampleRecords);
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
    form->tumeDialogHook = [this](sorvi::TFormTume& dialog) {
      const QListWidget* list = dialog.KingList();
      offered = {list->item(0)->text(), list->item(1)->text()};
      preselected = list->currentRow();
      if (chooseRow < 0) return dialog.reject();
      dialog.KingList()->setCurrentRow(chooseRow);
      dialog.OkClick();
    };
  }
  ~MateRun() {
    run.questions.answers = {sorvi::Answer::kYes, sorvi::Answer::kYes, sorvi::Answer::kYes};
    if (form) form->close();
  }

  // Position editing with both kings (5一 and 5九) and nothing else.
  void EditKingsOnly() {
    form->Controls().Button(sorvi::slot::kPositionEditing)->click();
    QTRY_COMPARE(form->Mode(), sorvi::TForm1::kModePositionEditing);
    form->RunEditingAction(9);
  }
  void Drag(const BoardHit& from, const BoardHit& to) {
    form->BoardPressed(from, Qt::LeftButton);
    form->BoardReleased(to, Qt::LeftButton);
  }
  void PressSlot11() { form->Controls().Button(sorvi::slot::kMateSolver)->click(); }
  bool Running() const { return form->TumeTimer().isActive(); }
  RecordState Record() const {
    const sorvi::TKifData& kif = form->Kif();
    return {kif.moveCount, kif.currentMove, kif.pos.PositionTextBody()};
  }
  QString LastMessage() const {
    return run.messages.shown.empty()
               ? QStringLiteral("(none)")
               : QString::fromStdString(sorvi::SjisToUtf8(run.messages.shown.back().text));
  }
  QImage BoardPicture() const { return form->Board().grab().toImage(); }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::unique_ptr<sorvi::TForm1> form;
  int chooseRow = 1;  // -1: the dialog is cancelled
  QStringList offered;
  int preselected = -1;
};

// The scripted stand-in library (tests/matesolver/fake_tume01.cpp), reached through the
// same loaded copy as the window's.
class FakeLibrary {
 public:
  FakeLibrary() : handle_(dlopen(TUME01_FAKE, RTLD_NOW | RTLD_LOCAL)) {}
  ~FakeLibrary() {
    if (handle_) dlclose(handle_);
  }
  // Every call is held until tumi_stop.
  void HoldUntilStopped() {
    reinterpret_cast<void (*)(int, int, int, int, int)>(dlsym(handle_, "fake_script"))(0, 0, 0, 0,
                                                                                       1);
  }
  void WaitInside() { reinterpret_cast<void (*)()>(dlsym(handle_, "fake_wait_inside"))(); }

 private:
  void* handle_;
};

}  // namespace

class MainWindowMateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void foundMateIsReportedAndPlayedOut() {
    MateRun w(TUME01_LIBRARY);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.EditKingsOnly();
    // Side 2's king in the corner, a silver beside it, rook and gold in hand: 3 plies.
    w.Drag(Square(5, 1), Square(1, 1));
    w.Drag(Box(sorvi::hand::kSilver), Square(3, 2));
    w.Drag(Box(sorvi::hand::kRook), Side1Hand());
    w.Drag(Box(sorvi::hand::kGold), Side1Hand());
    QCOMPARE(int(w.form->Kif().pos.senteHand[sorvi::hand::kGold]), 1);
    const RecordState before = w.Record();
    const QImage boardBefore = w.BoardPicture();

    QList<QImage> shown;
    int rows = 0;
    w.form->mateLineDialogHook = [&](sorvi::MateLineDialog& dialog) {
      QListWidget* list = dialog.MoveList();
      rows = list->count();
      QCOMPARE(list->currentRow(), rows - 1);  // opens on the mated king
      QImage picture = w.form->grab().toImage();
      dialog.show();
      QPainter(&picture).drawImage(dialog.geometry().topLeft() - w.form->geometry().topLeft(),
                                   dialog.grab().toImage());
      sorvi::testing::SaveScreenshot(sorvi::testing::Palettised(picture), "mate-solver");
      shown.push_back(w.BoardPicture());
      list->setCurrentRow(0);
      shown.push_back(w.BoardPicture());
      dialog.accept();
    };
    w.PressSlot11();
    QCOMPARE(w.offered, QStringList({QStringLiteral(u"先手玉"), QStringLiteral(u"後手玉")}));
    QCOMPARE(w.preselected, 1);
    QVERIFY(w.Running());
    QTRY_VERIFY_WITH_TIMEOUT(!w.Running(), 20000);

    QCOMPARE(w.LastMessage(), QString::fromUtf8(u8"\r3手で詰みました！\r\r第１手： ▲２一金"));
    QCOMPARE(rows, 4);  // the start and three moves
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0] != boardBefore);  // the mated position
    QCOMPARE(shown[1], boardBefore);   // the start row
    QCOMPARE(w.BoardPicture(), boardBefore);
    QVERIFY(w.Record() == before);
    QVERIFY(w.form->Controls().MoveList()->isEnabled());
  }

  void noMateAndRefusedPositions() {
    MateRun w(TUME01_LIBRARY);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.EditKingsOnly();
    bool lineShown = false;
    w.form->mateLineDialogHook = [&](sorvi::MateLineDialog&) { lineShown = true; };

    // Nothing to attack with.
    const RecordState before = w.Record();
    w.PressSlot11();
    QTRY_VERIFY_WITH_TIMEOUT(!w.Running(), 20000);
    QCOMPARE(w.LastMessage(), QString::fromUtf8(u8"\r11手以内では詰みませんでした！"));
    QVERIFY(!lineShown);
    QVERIFY(w.Record() == before);

    // Refused before any search, the record as it was; each from the kings alone.
    struct Case {
      std::vector<std::pair<BoardHit, BoardHit>> drags;
      const char8_t* message;
    };
    const Case kCases[] = {
        {{{Box(sorvi::hand::kPawn), Square(1, 1)}}, u8"\r行き所のない駒があります！"},
        {{{Box(sorvi::hand::kKnight), Square(2, 2)}}, u8"\r行き所のない駒があります！"},
        {{{Box(sorvi::hand::kPawn), Square(1, 5)}, {Box(sorvi::hand::kPawn), Square(1, 7)}},
         u8"\r二歩になっています！"},
        {{{Square(5, 1), Box(sorvi::hand::kKing)}}, u8"\r後手玉が盤上にありません！"},
    };
    for (const Case& c : kCases) {
      w.form->RunEditingAction(9);
      for (const auto& [from, to] : c.drags) w.Drag(from, to);
      const RecordState edited = w.Record();
      const std::size_t messages = w.run.messages.shown.size();
      w.PressSlot11();
      QVERIFY(!w.Running());
      QCOMPARE(w.run.messages.shown.size(), messages + 1);
      QCOMPARE(w.run.messages.shown.back().kind, sorvi::MessageKind::kWarning);
      QCOMPARE(w.LastMessage(), QString::fromUtf8(c.message));
      QVERIFY(w.Record() == edited);
    }
    QVERIFY(!lineShown);
  }

  void searchFromReplayIsCancelled() {
    FakeLibrary fake;
    fake.HoldUntilStopped();
    MateRun w(TUME01_FAKE);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->KifBox1Click(2);  // move 3 shown: side 2 to move, side 1's king preselected
    const RecordState before = w.Record();

    w.chooseRow = -1;  // the dialog cancelled: nothing starts
    w.PressSlot11();
    QCOMPARE(w.preselected, 0);
    QVERIFY(!w.Running());
    QVERIFY(w.Record() == before);

    w.chooseRow = 0;
    w.PressSlot11();
    QVERIFY(w.Running());
    fake.WaitInside();
    // Only slot 11 reacts while the search runs; the window goes on drawing.
    w.form->Controls().Button(sorvi::slot::kForward)->click();
    QTest::qWait(300);
    QVERIFY(w.Running());
    QVERIFY(!w.form->Controls().MoveList()->isEnabled());
    w.PressSlot11();
    QTRY_VERIFY_WITH_TIMEOUT(!w.Running(), 5000);
    QCOMPARE(
        w.LastMessage(),
        QString::fromUtf8(u8"詰将棋思考を中止しました！\r\r詰将棋用メモリの解放のために\r"
                          u8"多少時間が掛かる場合があります。\rその場合はしばらくお待ち下さい。"));
    QVERIFY(w.Record() == before);
    QVERIFY(w.form->Controls().MoveList()->isEnabled());
  }

  // The running search's own window: 中止 ends it at once, with the same message and
  // the record given back.
  void stopButtonEndsTheSearchAtOnce() {
    FakeLibrary fake;
    fake.HoldUntilStopped();
    MateRun w(TUME01_FAKE);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const RecordState before = w.Record();
    w.chooseRow = 0;
    w.PressSlot11();
    QVERIFY(w.Running());
    fake.WaitInside();
    auto* stop = w.form->findChild<QPushButton*>(QStringLiteral("TumeStopButton"));
    QVERIFY(stop != nullptr);
    QVERIFY(stop->isVisible());
    QElapsedTimer clock;
    clock.start();
    stop->click();
    QVERIFY(!w.Running());
    QVERIFY(clock.elapsed() < 200);
    QVERIFY(w.LastMessage().startsWith(QString::fromUtf8(u8"詰将棋思考を中止しました！")));
    QVERIFY(w.Record() == before);
    QTRY_VERIFY(w.form->findChild<QPushButton*>(QStringLiteral("TumeStopButton")) == nullptr);
  }

  void windowClosesDuringASearch() {
    FakeLibrary fake;
    fake.HoldUntilStopped();
    MateRun w(TUME01_FAKE);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.PressSlot11();
    QVERIFY(w.Running());
    fake.WaitInside();
    w.run.questions.answers = {sorvi::Answer::kYes, sorvi::Answer::kYes, sorvi::Answer::kYes};
    QVERIFY(w.form->close());
    QTest::qWait(300);  // the poll after closing finds no record to give back
    w.form.reset();     // stops the held call and waits for the worker
    QVERIFY(w.run.messages.shown.empty() || !w.LastMessage().contains(QStringLiteral(u"詰")));
  }
};

QTEST_MAIN(MainWindowMateTest)
#include "main_window_mate_test.moc"
