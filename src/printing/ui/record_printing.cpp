/*
 * Drives every game record printout through one QPrinter that lives as long as the object.
 * SetUpPrinter runs the print dialog (or its hook) and, for PDF output, settles a file name. Each
 * print call then numbers the output file through NextOutputFile and paints either the ruled sheet
 * or a plain-text form. Finish shows a printer error for any failure. With `ask` false, the last
 * setup is reused, so a batch sets up once and prints game after game.
 */
#include "printing/ui/record_printing.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <exception>

#include "model/sjis.h"
#include "printing/record_sheet.h"
#include "printing/simple_record_forms.h"
#include "printing/ui/record_sheet_painter.h"

namespace sorvi {

RecordPrinter::RecordPrinter(QWidget* parent, UserMessages& messages)
    : parent_(parent), messages_(messages),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

RecordPrinter::~RecordPrinter() = default;

bool RecordPrinter::SetUpPrinter(bool printToFile) {
  try {
    QPrinter& printer = *printer_;
    if (printToFile) {
      // PDF output is preset only when asked for; otherwise the printer keeps the format left by
      // an earlier setup.
      printer.setOutputFormat(QPrinter::PdfFormat);
    }
    bool accepted = false;
    if (printDialogHook) {
      accepted = printDialogHook(printer);
    } else {
      QPrintDialog dialog(&printer, parent_);
      dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
      accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return false;
    // A PDF printout chosen without a file name gets one from a save dialog. An empty name from
    // that dialog counts as a cancel.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
      std::optional<QString> file;
      if (outputFileHook) {
        file = outputFileHook();
      } else {
        const QString chosen = QFileDialog::getSaveFileName(parent_, QString(), QString(),
                                                            QStringLiteral("PDF (*.pdf)"));
        if (!chosen.isEmpty()) file = chosen;
      }
      if (!file) return false;
      printer.setOutputFileName(*file);
    }
    // The counter restarts here, so the first printout after a setup writes to exactly the chosen
    // file.
    outputFile_ = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    printouts_ = 0;
    return true;
  } catch (const std::exception&) {
    // An exception during setup is shown as a printer error and returns false, the same result as
    // a cancel.
    return Finish(false);
  }
}

void RecordPrinter::NextOutputFile() {
  // Example: with "game.pdf" chosen, the first printout keeps that name, the second switches to
  // "game-2.pdf" and the third to "game-3.pdf". Output to a physical printer (empty outputFile_)
  // is never renamed.
  if (!outputFile_.isEmpty() && printouts_ > 0) {
    const QFileInfo info(outputFile_);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    printer_->setOutputFileName(info.path() + "/" + info.completeBaseName() + "-" +
                                QString::number(printouts_ + 1) + suffix);
  }
  ++printouts_;
}

bool RecordPrinter::Finish(bool printed) {
  // Every failure path ends here with false, so the error is shown once. A true result passes
  // through without a message.
  if (!printed) messages_.Show(MessageKind::kError, Utf8ToSjisLossy(u8"プリンタ・エラー！"));
  return printed;
}

bool RecordPrinter::PrintSheet(const RecordPrintInput& input, bool withData, bool ask,
                               bool printToFile) {
  // This check runs before the setup, so a game without moves never opens the print dialog. It
  // applies only when the data is printed.
  if (withData && input.MoveCount() == 0) return false;
  if (ask && !SetUpPrinter(printToFile)) return false;
  // The file is renamed before painting, so the counter advances even when the printout then
  // fails.
  NextOutputFile();
  try {
    return Finish(PrintRecordSheet(*printer_, LayOutRecordSheet(input, withData)));
  } catch (const std::exception&) {
    return Finish(false);
  }
}

bool RecordPrinter::PrintSimpleForm(RecordSheetKind kind, const RecordPrintInput& input, bool ask,
                                    bool printToFile) {
  if (ask && !SetUpPrinter(printToFile)) return false;
  NextOutputFile();
  try {
    const bool form1 = kind == RecordSheetKind::kSimple1;
    // Form 1 is printed unwrapped (each line cut at the page width); form 2 wraps its long lines.
    return Finish(PrintPlainText(*printer_, form1 ? SimpleForm1Lines(input) : SimpleForm2Lines(input),
                                 !form1));
  } catch (const std::exception&) {
    return Finish(false);
  }
}

bool RecordPrinter::Print(RecordSheetKind kind, const RecordPrintInput& input, bool ask,
                          bool printToFile) {
  // The official form is always printed with the game's data.
  if (kind == RecordSheetKind::kOfficial) return PrintSheet(input, true, ask, printToFile);
  return PrintSimpleForm(kind, input, ask, printToFile);
}

}  // namespace sorvi
