// TForm1's game record printing: 棋譜印刷 (the print-type dialog, then the game on the
// board), 棋譜用紙印刷 (the empty sheet), and the game list's batch, which opens each game
// on the board and prints it the same way.
#include <QShortcut>

#include "database/comment_file.h"
#include "database/plus_index_file.h"
#include "listsearch/ui/form_itiran.h"
#include "mainwindow/ui/main_window.h"
#include "printing/ui/form_print.h"
#include "printing/ui/record_printing.h"

namespace sorvi {

// The shortcut search runs over this window's QShortcut children; when several carry the chord,
// the last one found is reused, and a new one is made only when none exists, so the chord is not
// bound twice.
void TForm1::ConnectPrinting() {
  connect(menus_.printRecord, &QAction::triggered, this, [this] { PrintShownRecord(); });
  connect(menus_.printBlankSheet, &QAction::triggered, this, [this] { PrintBlankSheet(); });
  // Ctrl+Alt+Shift+F ticks the print-to-file choice of every printer dialog from now on;
  // the diagram book's hidden items share the chord.
  const QKeySequence keys(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F);
  QShortcut* chord = nullptr;
  for (QShortcut* existing : findChildren<QShortcut*>()) {
    if (existing->key() == keys) chord = existing;
  }
  if (chord == nullptr) chord = new QShortcut(keys, this);
  // Only ever set to true here, so once the chord is pressed every later print, blank sheet and
  // batch passes printToFile_ as true.
  connect(chord, &QShortcut::activated, this, [this] { printToFile_ = true; });
}

// The printer is made on first use and kept; every later call returns the same object, built with
// this window as parent and the shared message channel.
RecordPrinter& TForm1::RecordPrinting() {
  if (!recordPrinter_) recordPrinter_ = std::make_unique<RecordPrinter>(this, *messages_);
  return *recordPrinter_;
}

RecordPrintInput TForm1::ShownRecordInput() const {
  RecordPrintInput input;
  const TKifData& game = *kifData_;
  input.handicapGame = game.handicap != '0';
  input.handicapIndex = HandicapIndexOfCode(game.handicap);
  // Without a replay the move count is zero and the line list is empty, so the input carries no
  // move lines and no closing line.
  const int moves = replay_ ? game.moveCount : 0;
  const std::vector<std::string> empty;
  const std::vector<std::string>& lines = replay_ ? replay_->Lists().Full() : empty;
  // Lines are 0-based and moves 1-based: lines[n-1] pairs with moves[n]. With moveCount 3 and four
  // lines, three move lines are taken and lines[3] becomes the closing line.
  for (int n = 1; n <= moves && n <= static_cast<int>(lines.size()); ++n) {
    input.moveLines.push_back(lines[static_cast<std::size_t>(n - 1)]);
    input.moveSeconds.push_back(game.moves[static_cast<std::size_t>(n)].time);
  }
  if (lines.size() > input.moveLines.size()) input.closingLine = lines[input.moveLines.size()];
  input.senteName = shown_.senteName;
  input.goteName = shown_.goteName;
  input.tournament = shown_.tournament;
  // An empty game number prints as "00".
  input.gameNumber = shown_.gameNumber.empty() ? "00" : shown_.gameNumber;
  input.openingName = shown_.openingName;
  input.year = shown_.listEntry.year;
  input.month = shown_.listEntry.month;
  input.day = shown_.listEntry.day;
  input.dateText = shown_.dateText;
  input.warekiDisp = settings_.shogi.warekiDisp;
  input.westernDates = settings_.form.dateType;
  // Plus data is used only for a Plus database with a stored record shown; recordNumber 0 means no
  // stored game.
  input.plusDatabase = services_->IsPlusDatabase() && shown_.recordNumber != 0;
  if (!input.plusDatabase) return input;

  const std::string database = services_->DatabasePath();
  // The start and end comments and times may have been edited since the game was opened.
  input.plus = ReadPlusIndexRecord(database, shown_.recordNumber, *messages_).value_or(shown_.plus);
  const PlusIndexRecord& p = input.plus;
  // A comment number of 0 means no comment: nothing is read and the entry stays an empty string.
  const auto comment = [&](int file, int number) {
    return number == 0 ? std::string() : ReadComment(database, file, number, *messages_);
  };
  // Comments hold input.MoveCount() + 2 entries in order: the start comment, one per move, then
  // the end comment.
  input.comments.push_back(comment(p.startCommentFile, p.startCommentNumber));
  for (int n = 1; n <= input.MoveCount(); ++n) {
    const MoveRecord& move = game.moves[static_cast<std::size_t>(n)];
    input.comments.push_back(comment(move.commentFile, move.commentNumber));
  }
  input.comments.push_back(comment(p.endCommentFile, p.endCommentNumber));
  return input;
}

void TForm1::PrintShownRecord() {
  // Nothing happens with no replay or a game without moves; cancelling the sheet dialog prints
  // nothing. This path passes true as the third argument where the batch passes false.
  if (!replay_ || kifData_->moveCount == 0) return;
  const std::optional<RecordSheetKind> kind = AskRecordSheetKind(this, printTypeDialogHook);
  if (!kind) return;
  RecordPrinting().Print(*kind, ShownRecordInput(), true, printToFile_);
}

void TForm1::PrintBlankSheet() {
  // A default input, so the sheet carries no game.
  RecordPrinting().PrintSheet(RecordPrintInput{}, false, true, printToFile_);
}

// The closures capture this, so the hooks must not be called after the window is gone; the sheet
// kind travels as an int and printGame casts it back.
RecordPrintHooks TForm1::ListRecordPrinting() {
  RecordPrintHooks printing;
  printing.chooseSheet = [this]() -> std::optional<int> {
    const std::optional<RecordSheetKind> kind =
        AskRecordSheetKind(windows_.itiran, printTypeDialogHook);
    if (!kind) return std::nullopt;
    return static_cast<int>(*kind);
  };
  printing.setUpPrinter = [this] { return RecordPrinting().SetUpPrinter(printToFile_); };
  printing.printGame = [this](const std::string& keyLine, int sheet) {
    // A game that cannot be opened is skipped without printing.
    if (!OpenGame(keyLine)) return;
    RecordPrinting().Print(static_cast<RecordSheetKind>(sheet), ShownRecordInput(), false,
                           printToFile_);
  };
  return printing;
}

}  // namespace sorvi
