/*
 * Builds the king choice dialog from a TumeChoice: a list of exactly two rows with the preselected
 * one current, and OK and cancel buttons. The OK button and a double click on a row both run
 * OkClick, which records the current row and accepts. Cancel rejects and leaves chosen_ at its
 * initial -1.
 */
#include "mainwindow/ui/form_tume.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

TFormTume::TFormTume(const TumeChoice& choice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), list_(new QListWidget(this)) {
  setObjectName("TFormTume");
  setWindowTitle(QString::fromUtf8(u8"詰め確認"));
  auto* question = new QLabel(QString::fromUtf8(u8"どちらの玉を詰めますか？"), this);
  list_->setObjectName("TumeKingList");
  list_->addItem(FromSjis(choice.firstRow));
  list_->addItem(FromSjis(choice.secondRow));
  list_->setCurrentRow(choice.preselected);
  // Sized to show both rows and no more: two row heights, the frame on both edges and 4 pixels,
  // e.g. rows of 20 and a frame of 1 give 2*20 + 2*1 + 4 = 46.
  list_->setFixedHeight(2 * list_->sizeHintForRow(0) + 2 * list_->frameWidth() + 4);
  auto* ok = new QPushButton(QString::fromUtf8(u8"開 始"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  ok->setObjectName("TumeOk");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormTume::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TFormTume::OkClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormTume::OkClick() {
  const int row = list_->currentRow();
  // With no current row, OK does nothing and the dialog stays open, so an accepted dialog never
  // reports -1.
  if (row < 0) return;
  chosen_ = row;
  accept();
}

}  // namespace sorvi
