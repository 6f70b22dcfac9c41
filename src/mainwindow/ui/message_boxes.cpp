/*
 * Shows the logic's Shift-JIS messages and questions as modal QMessageBoxes titled with the
 * application name and parented to owner_. Show has only an OK button, Confirm maps its three
 * button sets onto Ask, and Ask turns the pressed button back into an Answer.
 */
#include "mainwindow/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "model/sjis.h"

namespace sorvi {

QString FromSjis(const std::string& sjis) { return QString::fromUtf8(SjisToUtf8(sjis)); }

namespace {

// kInformation, and any value outside the switch, falls through to the Information icon.
QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kWarning:
      return QMessageBox::Warning;
    case MessageKind::kError:
      return QMessageBox::Critical;
    case MessageKind::kInformation:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

void MessageBoxes::Show(MessageKind kind, const std::string& text) {
  QMessageBox box(IconOf(kind), QApplication::applicationName(), FromSjis(text), QMessageBox::Ok,
                  owner_);
  box.exec();
}

// kYesNo and any other value fall through to a yes/no question; true comes only from Yes or, for
// kOkCancel, from OK.
bool MessageBoxes::Confirm(const std::string& text, ConfirmButtons buttons) {
  switch (buttons) {
    case ConfirmButtons::kYesCancel:
      return Ask(MessageKind::kInformation, Buttons::kYesCancel, text) == Answer::kYes;
    case ConfirmButtons::kOkCancel:
      return Ask(MessageKind::kInformation, Buttons::kOkCancel, text) == Answer::kOk;
    case ConfirmButtons::kYesNo:
      break;
  }
  return Ask(MessageKind::kInformation, Buttons::kYesNo, text) == Answer::kYes;
}

Answer MessageBoxes::Ask(MessageKind kind, Buttons buttons, const std::string& text) {
  QMessageBox::StandardButtons shown;
  // Every button set shows the Question icon except kOkAbort, which takes the icon of kind.
  QMessageBox::Icon icon = QMessageBox::Question;
  switch (buttons) {
    case Buttons::kOkAbort:
      shown = QMessageBox::Ok | QMessageBox::Abort;
      icon = IconOf(kind);
      break;
    case Buttons::kYesNo:
      shown = QMessageBox::Yes | QMessageBox::No;
      break;
    case Buttons::kYesNoCancel:
      shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case Buttons::kYesCancel:
      shown = QMessageBox::Yes | QMessageBox::Cancel;
      break;
    case Buttons::kOkCancel:
      shown = QMessageBox::Ok | QMessageBox::Cancel;
      break;
  }
  QMessageBox box(icon, QApplication::applicationName(), FromSjis(text), shown, owner_);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    case QMessageBox::Ok:
      return Answer::kOk;
    case QMessageBox::Abort:
      return Answer::kAbort;
    // Any result other than the four named buttons, including Cancel, maps to kCancel.
    default:
      return Answer::kCancel;
  }
}

}  // namespace sorvi
