#include "database/ui/name_list_panel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/ui/master_edit_dialog.h"

namespace sorvi {

NameListPanel::NameListPanel(const QString& caption, QWidget* parent) : QWidget(parent) {
  caption_ = new QLabel(caption, this);
  list_ = new QListWidget(this);
  list_->setObjectName("NameList");
  // The rows are "%6d     %s": a fixed-width font keeps the names in one column.
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumSize(320, 300);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("NameEdit");
  change_ = new QPushButton(QString::fromUtf8(u8"変更"), this);
  change_->setObjectName("ChangeButton");
  change_->setEnabled(false);  // only an edited field has something to store

  auto* editRow = new QHBoxLayout;
  editRow->addWidget(edit_, 1);
  editRow->addWidget(change_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(caption_);
  column->addWidget(list_, 1);
  column->addLayout(editRow);

  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
  connect(edit_, &QLineEdit::textEdited, this, [this] { change_->setEnabled(CurrentCode() > 0); });
  connect(change_, &QPushButton::clicked, this, [this] { StoreEdited(); });
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    if (change_->isEnabled()) StoreEdited();
  });
}

void NameListPanel::SetSource(Source source) {
  source_ = std::move(source);
  list_->blockSignals(true);
  list_->clear();
  for (int code = 1; code <= source_.rows; ++code) {
    list_->addItem(SjisToQString(source_.rowText(code)));
  }
  list_->blockSignals(false);
  list_->setCurrentRow(source_.rows > 0 ? 0 : -1);
  ShowSelected();
}

int NameListPanel::CurrentCode() const {
  const int row = list_->currentRow();
  return row < 0 ? 0 : row + 1;
}

void NameListPanel::SetCaption(const QString& caption) { caption_->setText(caption); }

void NameListPanel::ShowSelected() {
  const int code = CurrentCode();
  edit_->setText(code > 0 ? SjisToQString(source_.editText(code)) : QString());
  change_->setEnabled(false);
}

void NameListPanel::StoreEdited() {
  const int code = CurrentCode();
  if (code == 0) return;
  if (!source_.store(code, QStringToSjis(edit_->text()))) {
    FocusField(edit_);
    return;
  }
  list_->item(code - 1)->setText(SjisToQString(source_.rowText(code)));
  edit_->setText(SjisToQString(source_.editText(code)));
  change_->setEnabled(false);
}

}  // namespace sorvi
