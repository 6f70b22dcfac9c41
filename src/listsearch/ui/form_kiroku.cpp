/*
 * Shows a list of Shift-JIS lines, converted to UTF-8 for display, and returns the one picked.
 * SetLines stores the raw lines, fills the list and selects the first row. Choose clears any
 * earlier choice and runs the dialog modally. OK or a double click reaches TakeCurrent, which
 * copies the raw line at the current row and accepts; cancel rejects, so Choose returns nullopt.
 */
#include "listsearch/ui/form_kiroku.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/sjis.h"

namespace sorvi {

TFormKiroku::TFormKiroku(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormKiroku");
  setWindowTitle(QString::fromUtf8(u8"記録係一覧"));
  list_ = new QListWidget(this);
  list_->setMinimumSize(200, 280);
  // The chosen row stays plain to read: aqua with black text, focused or not.
  list_->setStyleSheet(
      QStringLiteral("QListWidget::item:selected { background: aqua; color: black; }"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  ok->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { TakeCurrent(); });
  connect(ok, &QPushButton::clicked, this, [this] { TakeCurrent(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormKiroku::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  list_->clear();
  for (const std::string& line : lines_) {
    list_->addItem(QString::fromStdString(SjisToUtf8(line)));
  }
  // With no lines the list keeps no current row, so TakeCurrent sees row -1 and OK does nothing.
  if (!lines_.empty()) list_->setCurrentRow(0);
}

std::optional<std::string> TFormKiroku::Choose() {
  // Reset so a choice from an earlier showing is never returned after a cancel.
  chosen_.reset();
  list_->setFocus();
  return exec() == QDialog::Accepted ? chosen_ : std::nullopt;
}

void TFormKiroku::TakeCurrent() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  // The stored Shift-JIS bytes are returned, not the displayed UTF-8 text.
  chosen_ = lines_[static_cast<std::size_t>(row)];
  accept();
}

}  // namespace sorvi
