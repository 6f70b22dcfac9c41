/*
 * Carries out the book commands on one DiagramBook: a command that would drop the current book
 * first goes through MayReplace, whose Yes runs Save, and Save falls back to SaveAs when the book
 * has no file path yet. The open and save dialogs go through RunDialog, where a test hook can
 * stand in for exec. folder_ is shared state: it starts at the last file's folder and moves to the
 * folder of each book opened or saved successfully.
 */
#include "printing/ui/book_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "model/sjis.h"
#include "printing/diagram_texts.h"

namespace sorvi {

namespace {

// "description|pattern" as Qt's filter: the description already names its pattern.
QString QtFilter(const std::string& filter) {
  // Keeps the text before the first '|', converted from Shift-JIS; with no '|' find gives npos and
  // the whole string is kept, so "A|B" gives "A" and "A" stays "A".
  return QString::fromStdString(SjisToUtf8(filter.substr(0, filter.find('|'))));
}

std::string FolderOf(const std::string& path) {
  // A bare file name has an empty parent path, which the constructor replaces with the program
  // folder.
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

DiagramBookCommands::DiagramBookCommands(QWidget* parent, const std::string& programFolder,
                                         const std::string& lastFile, UserMessages& messages,
                                         Questions& questions)
    : parent_(parent),
      messages_(messages),
      questions_(questions),
      book_(programFolder),
      folder_(lastFile.empty() ? programFolder : FolderOf(lastFile)) {
  if (folder_.empty()) folder_ = programFolder;
}

bool DiagramBookCommands::MayReplace() {
  // No question when there is no book or nothing has changed. Yes returns Save's result, so a
  // failed or cancelled save keeps the current book; Cancel or any other answer returns false.
  if (!book_.Exists() || !book_.Modified()) return true;
  switch (questions_.Ask(MessageKind::kWarning, Buttons::kYesNoCancel, BookSaveQuestion(book_))) {
    case Answer::kYes:
      return Save();
    case Answer::kNo:
      return true;
    default:
      return false;
  }
}

Answer DiagramBookCommands::AskSaveOnClose() {
  if (!book_.Exists() || !book_.Modified()) return Answer::kNo;
  const Answer answer =
      questions_.Ask(MessageKind::kWarning, Buttons::kYesNoCancel, BookSaveQuestion(book_));
  // A Yes whose save fails or is cancelled becomes kCancel, so the program stays open and the
  // changes are kept; kNo closes without saving.
  if (answer == Answer::kYes && !Save()) return Answer::kCancel;
  return answer;
}

void DiagramBookCommands::NewBook() {
  if (!MayReplace()) return;
  if (!book_.New()) {
    messages_.Show(MessageKind::kError, kBookSaveFailed);
    return;
  }
  messages_.Show(MessageKind::kInformation, kBookCreatedNotice);
}

bool DiagramBookCommands::RunDialog(QFileDialog& dialog,
                                    const std::function<void(QFileDialog&)>& hook) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilter(QtFilter(BookFileFilter()));
  if (hook) {
    hook(dialog);
  } else {
    dialog.exec();
  }
  // An accepted dialog with no selected file still counts as cancelled, so callers may take
  // front() of selectedFiles.
  return dialog.result() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

void DiagramBookCommands::OpenBook() {
  if (!MayReplace()) return;
  QFileDialog dialog(parent_, QString::fromUtf8(u8"局面図ファイルを開く"),
                     QString::fromStdString(folder_));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!RunDialog(dialog, openDialogHook)) return;
  const std::string path = dialog.selectedFiles().front().toStdString();
  if (!book_.Open(path)) {
    messages_.Show(MessageKind::kError, kBookReadFailed);
    return;
  }
  // Only a successful open moves the proposed folder.
  folder_ = FolderOf(path);
}

bool DiagramBookCommands::OpenAtStart(const std::string& path, int page) {
  if (!book_.Open(path)) return false;
  // Turns the 1-based page into a 0-based one that is never below 0: page 3 shows index 2, and
  // page 0 or -1 shows index 0. Failure shows no message; the caller decides.
  book_.SetShownPage(std::max(0, page - 1));
  return true;
}

bool DiagramBookCommands::SaveTo(const std::string& path) {
  if (!book_.SaveAs(path)) {
    messages_.Show(MessageKind::kError, kBookSaveFailed);
    return false;
  }
  folder_ = FolderOf(path);
  messages_.Show(MessageKind::kInformation, BookSavedNotice(path));
  return true;
}

bool DiagramBookCommands::Save() {
  // A book is made first when none exists; a book without a file path goes to the save dialog.
  if (!book_.Exists() && !book_.New()) {
    messages_.Show(MessageKind::kError, kBookSaveFailed);
    return false;
  }
  if (book_.FilePath().empty()) return SaveAs();
  return SaveTo(book_.FilePath());
}

bool DiagramBookCommands::SaveAs() {
  if (!book_.Exists() && !book_.New()) {
    messages_.Show(MessageKind::kError, kBookSaveFailed);
    return false;
  }
  QFileDialog dialog(parent_, QString::fromUtf8(u8"名前を付けて保存"),
                     QString::fromStdString(folder_));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below in the program's words
  dialog.setDefaultSuffix(QStringLiteral("kkm"));
  const std::string proposed = ProposedBookPath(folder_);
  // When ProposedBookPath gives back only the folder, nothing is preselected and the dialog just
  // opens there.
  if (proposed != folder_) dialog.selectFile(QString::fromStdString(proposed));
  if (!RunDialog(dialog, saveDialogHook)) return false;
  const QString chosen = dialog.selectedFiles().front();
  // The message gets the path converted lossily to Shift-JIS, while SaveTo gets the dialog's own
  // path. Any answer but Yes cancels the save.
  if (QFileInfo::exists(chosen) &&
      questions_.Ask(MessageKind::kWarning, Buttons::kYesNo,
                     BitmapOverwriteQuestion(Utf8ToSjisLossy(chosen.toStdString()))) !=
          Answer::kYes) {
    return false;
  }
  return SaveTo(chosen.toStdString());
}

bool DiagramBookCommands::Add(const KkmSlot& slot) {
  if (book_.Add(slot)) return true;
  messages_.Show(MessageKind::kError, kBookSaveFailed);
  return false;
}

}  // namespace sorvi
