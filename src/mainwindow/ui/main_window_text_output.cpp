// TForm1's text output: the game text and the position text to a file or to the
// clipboard, and the KIF file of the hidden 棋譜ｴｸｽﾎﾟｰﾄ menu. The writers build
// Shift-JIS lines; only here do they become QStrings.
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "database/comment_file.h"
#include "database/file_messages.h"
#include "database/plus_index_file.h"
#include "interchange/game_text_writer.h"
#include "interchange/kif_writer.h"
#include "interchange/position_text_writer.h"
#include "interchange/text_output_files.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Kept as UTF-8 and turned into Shift-JIS with Utf8ToSjisLossy where they are used.
constexpr char8_t kEditingSideQuestion[] =
    u8"手番は先手（下手）番でよろしいですか？\r後手（上手）番の場合は「いいえ」を押して下さい。";
constexpr char8_t kEditingSideText[] = u8"先手（下手）番";
constexpr char8_t kSenteToMove[] = u8"先手番";
constexpr char8_t kGoteToMove[] = u8"後手番";

// Any value outside the three kinds gives an empty title.
const char8_t* DialogTitle(TextOutputKind kind) {
  switch (kind) {
    case TextOutputKind::kGameText:
      return u8"棋譜ﾌｧｲﾙ出力";
    case TextOutputKind::kPositionText:
      return u8"局面ﾌｧｲﾙ出力";
    case TextOutputKind::kKifFile:
      return u8"柿木形式";
  }
  return u8"";
}

// "description|pattern" as Qt's "description (pattern)" filter; the description already
// names its pattern.
QString QtFilter(const std::string& filter) { return FromSjis(filter.substr(0, filter.find('|'))); }

// Every line, the last included, ends in a newline: lines "a" and "b" become "a\nb\n".
void ToClipboard(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += FromSjis(line) + QLatin1Char('\n');
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace

void TForm1::ConnectTextOutput() {
  connect(menus_.gameTextFile, &QAction::triggered, this, &TForm1::GameTextToFile);
  connect(menus_.gameTextClipboard, &QAction::triggered, this, &TForm1::GameTextToClipboard);
  // Both position-file items share PositionTextToFile; only the external flag differs.
  connect(menus_.positionExternal, &QAction::triggered, this, [this] { PositionTextToFile(true); });
  connect(menus_.positionStandard, &QAction::triggered, this,
          [this] { PositionTextToFile(false); });
  connect(menus_.positionClipboard, &QAction::triggered, this, &TForm1::PositionTextToClipboard);
  connect(menus_.kakinokiExport, &QAction::triggered, this, &TForm1::ExportKakinoki);
}

// Switches all six items together; the USI copy items follow gameTextClipboard through
// ConnectUsiOutput.
void TForm1::EnableTextOutput(bool enabled) {
  for (QAction* a : {menus_.gameTextFile, menus_.gameTextClipboard, menus_.positionExternal,
                     menus_.positionStandard, menus_.positionClipboard, menus_.kakinokiExport}) {
    a->setEnabled(enabled);
  }
}

WriterHeader TForm1::ShownHeader() const {
  WriterHeader h;
  h.sente = shown_.senteName;
  h.gote = shown_.goteName;
  h.tournament = shown_.tournament;
  h.opening = shown_.openingName;
  h.entry = shown_.listEntry;
  h.plus = shown_.plus;
  // plusDatabase is set only for a plus database and a shown game with a nonzero record number.
  h.plusDatabase = services_->IsPlusDatabase() && shown_.recordNumber != 0;
  return h;
}

std::optional<TForm1::OutputFile> TForm1::ChooseOutputFile(TextOutputKind kind) {
  // Starts in the last folder chosen, or in the program folder before any choice.
  const QString folder =
      outputFolder_.isEmpty() ? QString::fromStdString(programFolder_) : outputFolder_;
  QFileDialog dialog(this, QString::fromUtf8(DialogTitle(kind)), folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, with more choices
  dialog.setNameFilter(QtFilter(OutputFilter(kind)));
  dialog.selectFile(QString::fromStdString(FirstFreeOutputName(folder.toStdString(), kind)));
  // With saveDialogHook set the dialog is not run here; the hook decides its result and selection.
  if (saveDialogHook) {
    saveDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // Returns nothing when cancelled; a file that does not exist yet is returned with append false
  // and no question asked.
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  OutputFile out{dialog.selectedFiles().front().toStdString(), false};
  // The folder is remembered before the overwrite question, so cancelling there still changes
  // where the next dialog starts.
  outputFolder_ = QFileInfo(dialog.selectedFiles().front()).absolutePath();
  if (!QFileInfo::exists(dialog.selectedFiles().front())) return out;
  const std::string name = Utf8ToSjisLossy(out.path);
  // A KIF file can only be replaced, so its question offers Yes or Cancel; the text kinds may
  // append (Yes), overwrite (No) or cancel.
  if (kind == TextOutputKind::kKifFile) {
    if (questions_->Ask(MessageKind::kWarning, Buttons::kYesCancel, OverwriteQuestion(name)) !=
        Answer::kYes) {
      return {};
    }
    return out;
  }
  switch (questions_->Ask(MessageKind::kWarning, Buttons::kYesNoCancel,
                          AppendOrOverwriteQuestion(name))) {
    case Answer::kYes:
      out.append = true;
      return out;
    case Answer::kNo:
      return out;
    default:
      return {};
  }
}

// Appends or replaces according to file.append; a failed write shows the path converted lossily to
// Shift-JIS.
void TForm1::WriteOutputFile(const OutputFile& file, const std::vector<std::string>& lines) {
  if (!WriteTextFile(file.path, lines, file.append)) {
    ShowWriteError(*messages_, Utf8ToSjisLossy(file.path));
  }
}

void TForm1::GameTextToFile() {
  if (!replay_) return;
  if (const std::optional<OutputFile> file = ChooseOutputFile(TextOutputKind::kGameText)) {
    WriteOutputFile(*file, GameTextLines(*kifData_, replay_->Lists().Full(), ShownHeader()));
  }
}

void TForm1::GameTextToClipboard() {
  if (!replay_) return;
  ToClipboard(GameTextLines(*kifData_, replay_->Lists().Full(), ShownHeader()));
}

std::vector<std::string> TForm1::PositionText(bool external, const std::string& sideText) const {
  const bool editing = mode_ == kModePositionEditing;
  // The first request member is true only when the shown game has a record number and the board is
  // not being edited.
  const PositionTextRequest request{shown_.recordNumber != 0 && !editing, external, sideText};
  return PositionTextLines(*kifData_, ShownHeader(), request);
}

void TForm1::PositionTextToFile(bool external) {
  const std::string side =
      mode_ == kModePositionEditing ? Utf8ToSjisLossy(kEditingSideText) : std::string();
  const std::optional<OutputFile> file = ChooseOutputFile(TextOutputKind::kPositionText);
  if (!file) return;
  // lines starts with three empty strings, so the file gets three blank lines before the position
  // text; the clipboard copy has none.
  std::vector<std::string> lines(3);
  for (std::string& line : PositionText(external, side)) lines.push_back(std::move(line));
  WriteOutputFile(*file, lines);
}

void TForm1::PositionTextToClipboard() {
  std::string side;
  // While a position is being edited the side to move is asked: Yes gives 先手番, No 後手番, Cancel
  // copies nothing; outside editing the side text stays empty.
  if (mode_ == kModePositionEditing) {
    switch (questions_->Ask(MessageKind::kInformation, Buttons::kYesNoCancel,
                            Utf8ToSjisLossy(kEditingSideQuestion))) {
      case Answer::kYes:
        side = Utf8ToSjisLossy(kSenteToMove);
        break;
      case Answer::kNo:
        side = Utf8ToSjisLossy(kGoteToMove);
        break;
      default:
        return;
    }
  }
  ToClipboard(PositionText(false, side));
}

void TForm1::ExportKakinoki() {
  // Without a replay, or for a game without moves, nothing is exported.
  if (!replay_ || kifData_->moveCount == 0) return;
  const std::optional<OutputFile> file = ChooseOutputFile(TextOutputKind::kKifFile);
  if (!file) return;
  WriterHeader header = ShownHeader();
  const std::string database = services_->DatabasePath();
  // The start and end comments may have been edited since the game was opened.
  if (header.plusDatabase) {
    // If the record cannot be read, the header keeps the plus data it already had.
    header.plus =
        ReadPlusIndexRecord(database, shown_.recordNumber, *messages_).value_or(header.plus);
  }
  // Captures database and messages_ by reference, so it is valid only during the WriteKifFile call
  // below.
  const CommentLookup comments = [&](int commentFile, int number) {
    return ReadComment(database, commentFile, number, *messages_);
  };
  if (!WriteKifFile(file->path, *kifData_, replay_->Lists().Full(), header, comments)) {
    ShowWriteError(*messages_, Utf8ToSjisLossy(file->path));
  }
}

}  // namespace sorvi
