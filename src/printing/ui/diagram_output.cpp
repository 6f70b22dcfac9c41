/*
 * Runs the main window's diagram commands on a shared DiagramSettings. Prepare asks for the title
 * and comment through AskTitle, copies the position into shown_ and builds the picture; ToFile,
 * ToClipboard and Print then hand it to PictureToFile, the clipboard or PrintPicture, which book
 * diagrams also call directly. The comment typed last is kept in previousComment_ and offered for
 * the next diagram, and the bitmap folder moves to each chosen file's folder. A test hook can
 * answer each dialog in place of exec.
 */
#include "printing/ui/diagram_output.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "database/file_messages.h"
#include "model/sjis.h"
#include "printing/bmp_file.h"
#include "printing/ui/ban_bmp_dlg.h"
#include "printing/ui/ban_title_dlg.h"

namespace sorvi {

namespace {

// "description|pattern" as Qt's "description (pattern)" filter; the description already
// names its pattern.
QString QtFilter(const std::string& filter) {
  // Keeps the text before the first '|', converted from Shift-JIS; without a '|' the whole string
  // is kept.
  return QString::fromStdString(SjisToUtf8(filter.substr(0, filter.find('|'))));
}

}  // namespace

DiagramOutput::DiagramOutput(QWidget* parent, DiagramSettings& settings, TBanTitleDlg& titleDialog,
                             UserMessages& messages, Questions& questions, std::string bitmapFolder)
    : parent_(parent),
      settings_(settings),
      titleDialog_(titleDialog),
      messages_(messages),
      questions_(questions),
      bitmapFolder_(std::move(bitmapFolder)) {}

std::optional<DiagramTitleAnswer> DiagramOutput::AskTitle(const DiagramSource& source) {
  TitleRequest request;
  // The template depends on the settings and on whether the replay screen or the position editor
  // is shown.
  request.templateText = DiagramTitleTemplate(settings_, source.replayScreen);
  request.replayScreen = source.replayScreen;
  request.moveNumber = source.moveNumber;
  request.currentMoveLine = source.currentMoveLine;
  request.flipped = source.flipped;
  std::optional<DiagramTitleAnswer> answer =
      AskDiagramTitle(titleDialog_, BuildDiagramTitle(request), source.startComment.value_or(previousComment_),
                      messages_, titleDialogHook);
  // Only an answered dialog replaces the kept comment; a cancel leaves it as it was.
  if (answer) previousComment_ = answer->comment;
  return answer;
}

std::optional<DiagramPicture> DiagramOutput::Prepare(const DiagramSource& source) {
  const std::optional<DiagramTitleAnswer> answer = AskTitle(source);
  if (!answer) return std::nullopt;
  // The picture points at shown_, so it stays usable only until the next Prepare overwrites it.
  shown_ = source.position;
  const DiagramLabels labels =
      MakeDiagramLabels(settings_, source.handicapGame, source.senteName, source.goteName);
  DiagramPicture picture;
  picture.position = &shown_;
  picture.text = MakeDiagramText(shown_, answer->title, labels, answer->comment, settings_);
  picture.lastMoveFile = source.lastMoveFile;
  picture.lastMoveRank = source.lastMoveRank;
  return picture;
}

QImage DiagramOutput::Render(const DiagramPicture& picture) const {
  return RenderDiagramImage(picture, DiagramSizeOfSetting(settings_.size), settings_.bmpZoom);
}

std::optional<std::string> DiagramOutput::ChooseBitmapPath(const std::string& proposedPath) {
  // An empty proposal takes the name ProposedBitmapPath makes in the remembered folder; if that is
  // just the folder, nothing is preselected.
  const std::string proposed = proposedPath.empty() ? ProposedBitmapPath(bitmapFolder_) : proposedPath;
  QFileDialog dialog(parent_, QString::fromUtf8(u8"局面図ﾌｧｲﾙ出力"),
                     QString::fromStdString(bitmapFolder_));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below in the program's words
  dialog.setNameFilter(QtFilter(BitmapFileFilter()));
  dialog.setDefaultSuffix(QStringLiteral("bmp"));
  if (proposed != bitmapFolder_) dialog.selectFile(QString::fromStdString(proposed));
  if (saveDialogHook) {
    saveDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().front();
  // Overwriting an existing file needs Yes; the message gets the path converted lossily to
  // Shift-JIS.
  if (QFileInfo::exists(chosen) &&
      questions_.Ask(MessageKind::kWarning, Buttons::kYesNo,
                     BitmapOverwriteQuestion(Utf8ToSjisLossy(chosen.toStdString()))) != Answer::kYes) {
    return std::nullopt;
  }
  // The folder is remembered only after the overwrite question, as the absolute folder of the
  // chosen file.
  bitmapFolder_ = QFileInfo(chosen).absolutePath().toStdString();
  return chosen.toStdString();
}

void DiagramOutput::ToFile(const DiagramSource& source) {
  const std::optional<DiagramPicture> picture = Prepare(source);
  if (picture) PictureToFile(*picture);
}

void DiagramOutput::PictureToFile(const DiagramPicture& picture) {
  // The image is rendered before the save dialog opens; cancelling the dialog drops it and writes
  // nothing.
  const QImage image = Render(picture);
  const std::optional<std::string> path = ChooseBitmapPath();
  if (!path) return;
  // The colour setting decides the bits per pixel of the written file.
  if (!WriteBmpFile(*path, ToBmpImage(image, BitsPerPixelOfColourSetting(settings_.color)))) {
    ShowWriteError(messages_, Utf8ToSjisLossy(*path));
  }
}

void DiagramOutput::ToClipboard(const DiagramSource& source) {
  const std::optional<DiagramPicture> picture = Prepare(source);
  if (!picture) return;
  QGuiApplication::clipboard()->setImage(Render(*picture));
}

void DiagramOutput::PhoneToClipboard(const Position& position, PhoneView view) {
  // There is no title dialog here: the phone picture needs only the position and the view.
  QGuiApplication::clipboard()->setImage(RenderPhoneImage(position, view));
}

void DiagramOutput::PictureToClipboard(const DiagramPicture& picture, bool turned) {
  QImage image = Render(picture);
  // A quarter turn to the left: pixel (x, y) goes to (y, H - x + 1) of the turned image.
  if (turned) image = image.transformed(QTransform().rotate(-90));
  QGuiApplication::clipboard()->setImage(image);
}

void DiagramOutput::Print(const DiagramSource& source, bool doubled) {
  const std::optional<DiagramPicture> picture = Prepare(source);
  if (picture) PrintPicture(*picture, doubled);
}

void DiagramOutput::PrintPicture(const DiagramPicture& picture, bool doubled) {
  // When the hook is set, it decides acceptance in place of the print dialog; a false return
  // prints nothing.
  QPrinter printer(QPrinter::HighResolution);
  bool accepted = false;
  if (printDialogHook) {
    accepted = printDialogHook(printer);
  } else {
    QPrintDialog dialog(&printer, parent_);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  if (!PrintDiagram(printer, picture, doubled)) {
    messages_.Show(MessageKind::kError, Utf8ToSjisLossy(u8"プリンタ・エラー！"));
  }
}

bool DiagramOutput::EditSettings() {
  TBanBmpDlg dialog(settings_, parent_);
  if (settingsDialogHook) {
    settingsDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // settings_ refers to the caller's settings, so only OK changes them; cancel leaves them as they
  // were.
  if (dialog.result() != QDialog::Accepted) return false;
  settings_ = dialog.Result();
  return true;
}

}  // namespace sorvi
