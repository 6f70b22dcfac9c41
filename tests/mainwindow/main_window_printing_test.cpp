// Record printing from the main window against the sample database: what the printout
// of the shown game is made of, 棋譜印刷 through the print-type dialog into PDF files,
// and 棋譜用紙印刷.
#include <QFile>
#include <QPrinter>
#include <QRadioButton>
#include <QtTest>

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

struct PrintingWindow {
  PrintingWindow() : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    const std::string idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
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
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    const sorvi::RecordPrintInput input = w.form->ShownRecordInput();
    QCOMPARE(input.MoveCount(), w.form->Kif().moveCount);
    QVERIFY(input.MoveCount() > 0);
    QVERIFY(input.plusDatabase);
    QCOMPARE(static_cast<int>(input.comments.size()), input.MoveCount() + 2);
    QCOMPARE(static_cast<int>(input.moveSeconds.size()), input.MoveCount());
    QVERIFY(!input.closingLine.empty());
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
    w.form->printTypeDialogHook = [&](sorvi::TFormPrint& dialog) {
      ++dialogs;
      dialog.reject();
    };
    w.form->Menus().printRecord->trigger();
    QCOMPARE(dialogs, 1);
    QCOMPARE(w.printDialogs, 0);
    QVERIFY(!QFile::exists(w.Pdf()));

    for (QRadioButton* (sorvi::TFormPrint::*button) :
         {&sorvi::TFormPrint::typeBtn1, &sorvi::TFormPrint::typeBtn2, &sorvi::TFormPrint::typeBtn3}) {
      QFile::remove(w.Pdf());
      w.form->printTypeDialogHook = [&](sorvi::TFormPrint& dialog) {
        (dialog.*button)->setChecked(true);
        dialog.accept();
      };
      w.form->Menus().printRecord->trigger();
      QVERIFY(w.PdfBytes().startsWith("%PDF-"));
    }
    QCOMPARE(w.printDialogs, 3);
    for (const auto& shown : w.run.messages.shown) {
      QVERIFY(shown.text != sorvi::Utf8ToSjisLossy(u8"プリンタ・エラー！"));
    }
  }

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

QTEST_MAIN(MainWindowPrintingTest)
#include "main_window_printing_test.moc"
