/*
 * Two radio buttons share one group box, which makes them mutually exclusive; Order reports
 * ascending only when that button is checked and descending otherwise. The OK and cancel buttons
 * carry the dialog's own texts and close it with accept or reject.
 */
#include "mainwindow/ui/sort_order_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace sorvi {

SortOrderDialog::SortOrderDialog(QWidget* parent)
    : QDialog(parent),
      descending_(new QRadioButton(QString::fromUtf8(u8"日付逆順（新しい棋譜順）"))),
      ascending_(new QRadioButton(QString::fromUtf8(u8"日付昇順（古い棋譜順）"))) {
  setObjectName("SortOrderDialog");
  setWindowTitle(QString::fromUtf8(u8"ソート順指定ダイアログ"));
  setModal(true);
  auto* choices = new QGroupBox;
  auto* column = new QVBoxLayout(choices);
  column->addWidget(descending_);
  column->addWidget(ascending_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choices);
  layout->addWidget(buttons);
  // Newest first is the default.
  SetOrder(SortOrder::kDescending);
}

SortOrder SortOrderDialog::Order() const {
  return ascending_->isChecked() ? SortOrder::kAscending : SortOrder::kDescending;
}

// Checking one button unchecks the other through the group's exclusivity.
void SortOrderDialog::SetOrder(SortOrder order) {
  (order == SortOrder::kAscending ? ascending_ : descending_)->setChecked(true);
}

}  // namespace sorvi
