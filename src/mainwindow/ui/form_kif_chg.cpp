#include "mainwindow/ui/form_kif_chg.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/replay/record_switch.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

TFormKifChg::TFormKifChg(const TKifData& kif, QWidget* parent)
    : QDialog(parent), kif_(kif), list_(new QListWidget(this)) {
  setObjectName("TFormKifChg");
  setWindowTitle(QString::fromUtf8(u8"棋譜切り替え"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* header = new QLabel(FromSjis(kRecordSwitchHeader), this);
  header->setFont(fixed);
  list_->setObjectName("KifChgList");
  list_->setFont(fixed);
  for (int i = 0; i < kHistorySlots; ++i) {
    list_->addItem(FromSjis(RecordSwitchRow(i, kif.slots[static_cast<std::size_t>(i)])));
  }
  list_->setCurrentRow(kif.currentSlot);
  auto* ok = new QPushButton(QString::fromUtf8("OK"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormKifChg::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TFormKifChg::OkClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(list_);
  layout->addLayout(buttons);
}

void TFormKifChg::OkClick() {
  const int row = list_->currentRow();
  switch (ChooseSwitchSlot(kif_, row)) {
    case SwitchChoice::kRefuse:
      ++beeps_;
      QApplication::beep();
      return;
    case SwitchChoice::kCancel:
      reject();
      return;
    case SwitchChoice::kSwitch:
      chosen_ = row;
      accept();
      return;
  }
}

}  // namespace sorvi
