/*
 * Lists the start position in row 0 and then one numbered row per move of the mate line, under a
 * heading giving the mate's length. Choosing row n emits plyShown(n), so the board shows the
 * position after n moves. The list is sized to show at most twelve rows, and the dialog takes a
 * fixed size.
 */
#include "mainwindow/ui/mate_line_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

namespace {

constexpr int kVisibleRows = 12;

}  // namespace

MateLineDialog::MateLineDialog(int depth, const std::vector<std::string>& texts, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setObjectName("MateLineDialog");
  setWindowTitle(QString::fromUtf8(u8"詰み手順"));
  auto* heading = new QLabel(QString::number(depth) + QString::fromUtf8(u8"手詰め"), this);
  list_->setObjectName("MateLineList");
  list_->addItem(QString::fromUtf8(u8"開始局面"));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The move number is right-aligned in three places plus a space, e.g. "  7 " for the seventh
    // move.
    list_->addItem(QStringLiteral("%1 ").arg(static_cast<int>(i) + 1, 3) + FromSjis(texts[i]));
  }
  const int rows = std::min(list_->count(), kVisibleRows);
  // Long lines scroll: the height fits min(count, 12) rows plus the frame.
  list_->setFixedHeight(rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth() + 4);
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 24);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 (no current row) is not passed on.
    if (row >= 0) Q_EMIT plyShown(row);
  });
  auto* close = new QPushButton(QString::fromUtf8(u8"閉じる"), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace sorvi
