/*
 * Builds and runs the modal dialog that picks the form a game record is printed in. The
 * constructor lays out a prompt, three radio buttons with the first one checked, and OK and cancel
 * buttons. Kind maps the checked button to a RecordSheetKind, and AskRecordSheetKind shows the
 * dialog and returns that kind only when it is closed with OK.
 */
#include "printing/ui/form_print.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace sorvi {

TFormPrint::TFormPrint(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPrint"));
  setWindowTitle(QString::fromUtf8(u8"棋譜印刷形式"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromUtf8(u8"棋譜印刷の形式を指定して下さい。"), this);
  layout->addWidget(label);
  typeBtn1 = new QRadioButton(QString::fromUtf8(u8"日本将棋連盟形式"), this);
  typeBtn2 = new QRadioButton(QString::fromUtf8(u8"簡略形式１"), this);
  typeBtn3 = new QRadioButton(QString::fromUtf8(u8"簡略形式２(先後２手組)"), this);
  typeBtn1->setObjectName(QStringLiteral("TypeBtn1"));
  typeBtn2->setObjectName(QStringLiteral("TypeBtn2"));
  typeBtn3->setObjectName(QStringLiteral("TypeBtn3"));
  // With no other click, this makes Kind return kOfficial. The three buttons share one parent, so
  // Qt's auto-exclusive radio buttons keep exactly one checked.
  typeBtn1->setChecked(true);
  for (QRadioButton* button : {typeBtn1, typeBtn2, typeBtn3}) layout->addWidget(button);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Only the second and third buttons are tested. Any other state, including the first button
// checked, yields kOfficial.
RecordSheetKind TFormPrint::Kind() const {
  if (typeBtn2->isChecked()) return RecordSheetKind::kSimple1;
  if (typeBtn3->isChecked()) return RecordSheetKind::kSimple2;
  return RecordSheetKind::kOfficial;
}

std::optional<RecordSheetKind> AskRecordSheetKind(QWidget* parent,
                                                  const std::function<void(TFormPrint&)>& hook) {
  TFormPrint dialog(parent);
  if (hook) {
    // The zero-delay timer fires inside exec's event loop, so the hook meets a dialog that is
    // already shown and can accept or reject it. The captured references stay valid because exec
    // blocks until the dialog closes.
    QTimer::singleShot(0, &dialog, [&dialog, &hook] { hook(dialog); });
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Kind();
}

}  // namespace sorvi
