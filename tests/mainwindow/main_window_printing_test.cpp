// Record printing from the main window against the sample database: what the printout
// of the shown game is made of, 棋譜印刷 through the print-type dialog into PDF files,
// and 棋譜用紙印刷.
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRadioButton>
#include <QtTest>

#include "listsearch/ui/form_itiran.h"
#include "mainwindow/replay/operation_buttons.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "model/sjis.h"
#include "printing/record_sheet.h"
#include "printing/ui/form_print.h"
#include "printing/ui/record_sheet_painter.h"
#include "sample_database.h"
#include "screenshot.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;

namespace {

// Fixture: the sample database is opened at start and the long-lived windows are created. Every
// printer dialog is counted and redirected into record.pdf as PDF.
struct PrintingWindow {
  PrintingWindow() : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    const std::string idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
    // The hook returns true, so printing goes ahead into the file without a real printer dialog.
    form->RecordPrinting().printDialogHook = [this](QPrinter& printer) {
      ++printDialogs;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Pdf());
      return true;
    };
  }
  ~PrintingWindow() {
    run.questions.answers = {Answer::kYes};
    form->close();
  }
  QString Pdf() const { return QString::fromStdString(program.File("record.pdf")); }
  // If record.pdf cannot be opened, this returns an empty array, so a startsWith("%PDF-") check
  // fails instead of reading anything.
  QByteArray PdfBytes() const {
    QFile file(Pdf());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::unique_ptr<sorvi::TForm1> form;
  int printDialogs = 0;
};

}  // namespace

class MainWindowPrintingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void printoutIsMadeOfTheShownGame() {
    PrintingWindow w;
    // Waits until the first record is on the board before its print input is taken.
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    const sorvi::RecordPrintInput input = w.form->ShownRecordInput();
    QCOMPARE(input.MoveCount(), w.form->Kif().moveCount);
    QVERIFY(input.MoveCount() > 0);
    QVERIFY(input.plusDatabase);
    // There are two more comments than moves, and exactly one move time per move.
    QCOMPARE(static_cast<int>(input.comments.size()), input.MoveCount() + 2);
    QCOMPARE(static_cast<int>(input.moveSeconds.size()), input.MoveCount());
    QVERIFY(!input.closingLine.empty());
    // Move lines are numbered with three digits, starting at 001.
    QVERIFY(input.moveLines.front().substr(0, 3) == "001");
    QCOMPARE(input.senteName, w.form->Shown().senteName);
    // The sheet of the sample game, to look at.
    const std::vector<sorvi::SheetPage> pages = sorvi::LayOutRecordSheet(input, true);
    QCOMPARE(static_cast<int>(pages.size()), sorvi::RecordSheetPageCount(input));
    sorvi::testing::SaveScreenshot(sorvi::RenderRecordSheetPage(pages.front(), 150, 1240, 1754),
                                   "record_sheet_sample_game");
  }

  void printRecordAsksTheFormThenPrints() {
    PrintingWindow w;
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    QVERIFY(w.form->Menus().printRecord->isEnabled());
    int dialogs = 0;
    // Rejecting the print-type dialog stops everything: no printer dialog and no PDF.
    w.form->printTypeDialogHook = [&](sorvi::TFormPrint& dialog) {
      ++dialogs;
      dialog.reject();
    };
    w.form->Menus().printRecord->trigger();
    QCOMPARE(dialogs, 1);
    QCOMPARE(w.printDialogs, 0);
    QVERIFY(!QFile::exists(w.Pdf()));

    // Iterates over pointers to the three type buttons. The old PDF is removed first, so each
    // check sees a file written in that pass.
    for (QRadioButton* sorvi::TFormPrint::*button :
         {&sorvi::TFormPrint::typeBtn1, &sorvi::TFormPrint::typeBtn2, &sorvi::TFormPrint::typeBtn3}) {
      QFile::remove(w.Pdf());
      // The lambda captures button by reference. That is valid because trigger() calls the hook
      // within the same iteration.
      w.form->printTypeDialogHook = [&](sorvi::TFormPrint& dialog) {
        (dialog.*button)->setChecked(true);
        dialog.accept();
      };
      w.form->Menus().printRecord->trigger();
      QVERIFY(w.PdfBytes().startsWith("%PDF-"));
    }
    // Three accepted types gave three printer dialogs, and no printer error was shown.
    QCOMPARE(w.printDialogs, 3);
    for (const auto& shown : w.run.messages.shown) {
      QVERIFY(shown.text != sorvi::Utf8ToSjisLossy(u8"プリンタ・エラー！"));
    }
  }

  // 棋譜印刷 of the game list in multi mode: every marked game is opened on the board and
  // printed after one printer setup, each into its own file.
  void gameListPrintsEachMarkedGame() {
    PrintingWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->printTypeDialogHook = [](sorvi::TFormPrint& dialog) { dialog.accept(); };
    bool sawList = false;
    // A zero-delay timer fires only once the event loop runs. Here that is the game list's modal
    // loop, opened by the click below, which is how the list is found as the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* list = dynamic_cast<sorvi::TFormItiran*>(QApplication::activeModalWidget());
      QVERIFY(list != nullptr);
      sawList = true;
      list->SetMode(sorvi::SelectionMode::kMulti);
      list->MarkAll(true);
      list->PrintGameRecords();
      QVERIFY(list->PrintingRecords());
      // Sets the print panel's step interval to 10, so the marked games finish within
      // QTRY_VERIFY's wait.
      static_cast<sorvi::RecordPrintPanel*>(list->findChild<QFrame*>("MsgPnl1"))->SetStepInterval(10);
      QTRY_VERIFY(!list->PrintingRecords());
      // Rejecting the list ends its modal loop, which lets click() below return.
      static_cast<QDialog*>(list)->reject();
    });
    w.form->Controls().Button(sorvi::slot::kGameList)->click();
    QVERIFY(sawList);
    // One printer dialog serves every marked game, yet each game gets its own file: record.pdf and
    // record-2.pdf.
    QCOMPARE(w.printDialogs, 1);
    QCOMPARE(w.form->Shown().recordNumber, 2);  // the last game printed stays on the board
    QVERIFY(w.PdfBytes().startsWith("%PDF-"));
    QVERIFY(QFile::exists(QString::fromStdString(w.program.File("record-2.pdf"))));
  }

  // Blank sheets skip the print-type dialog: the hook count stays 0 while one printer dialog is
  // still made.
  void blankSheetPrintsWithoutAskingTheForm() {
    PrintingWindow w;
    int dialogs = 0;
    w.form->printTypeDialogHook = [&](sorvi::TFormPrint&) { ++dialogs; };
    QVERIFY(w.form->Menus().printBlankSheet->isEnabled());
    w.form->Menus().printBlankSheet->trigger();
    QCOMPARE(dialogs, 0);
    QCOMPARE(w.printDialogs, 1);
    QVERIFY(w.PdfBytes().startsWith("%PDF-"));
  }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(MainWindowPrintingTest)
#include "main_window_printing_test.moc"
