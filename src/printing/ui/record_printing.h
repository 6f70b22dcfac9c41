// Printing the game on the main board: the printer setup shared by every printout of a
// game record, the ruled record sheet (with the game or empty) and the two plain-text
// forms. One printer is kept, so a batch sets it up once and prints game after game.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "model/user_messages.h"
#include "printing/record_print_input.h"

class QPrinter;
class QWidget;

namespace sorvi {

class RecordPrinter {
 public:
  RecordPrinter(QWidget* parent, UserMessages& messages);
  ~RecordPrinter();

  // The platform's print dialog, its print-to-file choice preset by `printToFile`; a
  // file printout without a file name asks for one. False when cancelled. Printouts
  // after the first into the same file go to numbered files beside it ("name-2.pdf"),
  // so a batch does not overwrite its earlier games.
  bool SetUpPrinter(bool printToFile);

  // The record sheet, with the game's data or empty; nothing is printed for a game
  // without moves. `ask`: the printer setup first. False when cancelled or failed (the
  // failure has been shown).
  bool PrintSheet(const RecordPrintInput& input, bool withData, bool ask, bool printToFile);
  // Either plain-text form.
  bool PrintSimpleForm(RecordSheetKind kind, const RecordPrintInput& input, bool ask,
                       bool printToFile);
  // The form chosen in the print-type dialog, with the game's data.
  bool Print(RecordSheetKind kind, const RecordPrintInput& input, bool ask, bool printToFile);

  QPrinter& Printer() { return *printer_; }

  // Tests answer the dialogs: the print dialog (false cancels) and the file name asked
  // for a file printout (nullopt cancels).
  std::function<bool(QPrinter&)> printDialogHook;
  std::function<std::optional<QString>()> outputFileHook;

 private:
  bool Finish(bool printed);
  void NextOutputFile();

  QWidget* parent_;
  UserMessages& messages_;
  std::unique_ptr<QPrinter> printer_;
  QString outputFile_;  // the file chosen at the setup; empty for a printer
  int printouts_ = 0;   // since the setup
};

}  // namespace sorvi
