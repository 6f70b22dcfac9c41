/*
 * Lists the Shift-JIS lines of a player-name file, converted for display, beneath an index edit.
 * Every change to the index text runs JumpToTyped. That method converts the text back to
 * Shift-JIS, asks PlayerIndexLine for a matching line and scrolls that row to the top. OK or a
 * double click returns the current line, trimmed and as a QString; cancel gives nullopt.
 */
#include "listsearch/ui/form_ks_name.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "listsearch/player_pickers.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

TFormKsName::TFormKsName(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormKsName");
  setWindowTitle(QString::fromUtf8(u8"対局者名一覧"));
  index_ = new QLineEdit(this);
  index_->setObjectName("IndexEdit");
  list_ = new QListWidget(this);
  list_->setMinimumSize(240, 320);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  ok->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QString::fromUtf8(u8"Ｉｎｄｅｘ："), this));
  top->addWidget(index_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list_);
  layout->addLayout(buttons);

  connect(index_, &QLineEdit::textChanged, this, [this] { JumpToTyped(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { TakeCurrent(); });
  connect(ok, &QPushButton::clicked, this, [this] { TakeCurrent(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormKsName::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  list_->clear();
  for (const std::string& line : lines_) {
    list_->addItem(QString::fromStdString(SjisToUtf8(line)));
  }
}

std::optional<QString> TFormKsName::Choose() {
  chosen_.reset();
  // Clearing emits textChanged, so JumpToTyped runs with empty text before the dialog appears.
  index_->clear();
  index_->setFocus();
  return exec() == QDialog::Accepted ? chosen_ : std::nullopt;
}

void TFormKsName::TakeCurrent() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  // Unlike the record keeper list, the result is trimmed and converted to UTF-8 before it is
  // returned.
  chosen_ = QString::fromStdString(SjisToUtf8(Trim(lines_[static_cast<std::size_t>(row)])));
  accept();
}

void TFormKsName::JumpToTyped() {
  const int row = PlayerIndexLine(lines_, Utf8ToSjisLossy(index_->text().toStdString()));
  // A negative row means no line matched; the list keeps its current row and scroll position.
  if (row < 0) return;
  list_->setCurrentRow(row);
  list_->scrollToItem(list_->item(row), QAbstractItemView::PositionAtTop);
}

}  // namespace sorvi
