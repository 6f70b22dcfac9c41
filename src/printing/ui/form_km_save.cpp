/*
 * Asks for the file name to save the current position pattern under. Choose runs the dialog
 * modally and returns what SaveClicked stored. SaveClicked passes the typed text, the program
 * folder and the message sink to CheckPatternSaveName. It accepts only when that call returns a
 * name; otherwise it puts the focus back in the edit so the user can try again.
 */
#include "printing/ui/form_km_save.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorvi {

TFormKmSave::TFormKmSave(std::string programFolder, UserMessages& messages, QWidget* parent)
    : QDialog(parent), programFolder_(std::move(programFolder)), messages_(messages) {
  setObjectName("TFormKmSave");
  setWindowTitle(QString::fromUtf8(u8"局面データのセーブ"));
  auto* label = new QLabel(QString::fromUtf8(u8"局面ファイル名："), this);
  edit_ = new QLineEdit(this);
  edit_->setMinimumWidth(260);
  label->setBuddy(edit_);
  save_ = new QPushButton(QString::fromUtf8(u8"セーブ"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), this);
  save_->setDefault(true);
  // Only the save button is the default, so Return in the edit runs SaveClicked, never the cancel
  // button.
  cancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, [this] { SaveClicked(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<PatternSaveName> TFormKmSave::Choose() {
  chosen_.reset();
  edit_->setFocus();
  return exec() == QDialog::Accepted ? chosen_ : std::nullopt;
}

void TFormKmSave::SaveClicked() {
  // The QByteArray owns the UTF-8 bytes that the string_view below points into, so it must live
  // until CheckPatternSaveName returns.
  const QByteArray typed = edit_->text().toUtf8();
  chosen_ = CheckPatternSaveName(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())),
                                 programFolder_, messages_);
  if (chosen_) {
    accept();
  } else {
    edit_->setFocus();
  }
}

}  // namespace sorvi
