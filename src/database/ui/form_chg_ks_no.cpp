/*
 * Builds the player-number conversion dialog and runs ConvertPlayerNumbers on each OK, keeping a
 * running total of changes across attempts. However the dialog closes, that total decides the
 * result: Accepted when anything changed, so the caller rereads, and Rejected otherwise.
 */
#include "database/ui/form_chg_ks_no.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/master_player_numbers.h"
#include "database/ui/master_edit_dialog.h"

namespace sorvi {

TFormChgKsNo::TFormChgKsNo(const std::string& idxPath, UserMessages& messages, QWidget* parent)
    : QDialog(parent), idxPath_(idxPath), messages_(messages) {
  setObjectName("TFormChgKsNo");
  setWindowTitle(QString::fromUtf8(u8"棋士番号一括変換"));
  oldNumber_ = new QLineEdit(this);
  oldNumber_->setObjectName("OldNumber");
  newNumber_ = new QLineEdit(this);
  newNumber_->setObjectName("NewNumber");
  for (QLineEdit* edit : {oldNumber_, newNumber_}) {
    edit->setFixedWidth(64);
  }
  check_ = new QCheckBox(QString::fromUtf8(u8"変更後棋士番号の存在チェックを行う"), this);
  check_->setChecked(true);  // refusing to merge two players is the safe default
  convert_ = new QPushButton(QStringLiteral("OK"), this);
  convert_->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(u8"変更前棋士番号"), oldNumber_);
  form->addRow(QString::fromUtf8(u8"変更後棋士番号"), newNumber_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(convert_);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(check_);
  column->addLayout(buttons);

  connect(convert_, &QPushButton::clicked, this, [this] { Convert(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormChgKsNo::Convert() {
  const ConversionResult result =
      ConvertPlayerNumbers(idxPath_, QStringToSjis(oldNumber_->text()),
                           QStringToSjis(newNumber_->text()), check_->isChecked(), messages_);
  // The total is summed over every press, so a later attempt that changes nothing does not hide
  // earlier changes.
  changed_ += result.changed;
  switch (result.outcome) {
    case ConversionOutcome::kRejectedInput:
    case ConversionOutcome::kNewNumberInUse:
      // Rejected input or a new number already in use keeps the dialog open, with focus on the
      // field the result names.
      FocusField(result.focus == ConversionField::kOldNumber ? oldNumber_ : newNumber_);
      return;
    case ConversionOutcome::kFailed:
      if (changed_ > 0) accept();  // part of the file changed: the list must be reread
      // When nothing has changed, a failure leaves the dialog open.
      return;
    case ConversionOutcome::kDone:
      done(changed_ > 0 ? QDialog::Accepted : QDialog::Rejected);
      return;
  }
}

// Cancel and closing the window also come through here, so changes already made still end in
// Accepted.
void TFormChgKsNo::reject() { done(changed_ > 0 ? QDialog::Accepted : QDialog::Rejected); }

}  // namespace sorvi
