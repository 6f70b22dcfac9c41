/*
 * Lists saved pattern titles in a dialog that serves either to load or to delete a pattern; the
 * mode changes only the window title and the OK caption. The caller fills the list with SetEntries
 * and then calls Choose, which runs the dialog modally. OK or a double click runs TakeCurrent.
 * TakeCurrent stores the entry of the selected row and accepts, or warns and keeps the dialog open
 * when no row is selected.
 */
#include "printing/ui/form_km_load.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/sjis.h"
#include "printing/pattern_commands.h"

namespace sorvi {

TFormKmLoad::TFormKmLoad(PatternListMode mode, UserMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setObjectName("TFormKmLoad");
  const bool load = mode == PatternListMode::kLoad;
  setWindowTitle(QString::fromUtf8(load ? u8"局面データのロード" : u8"局面データの削除"));
  auto* label = new QLabel(QString::fromUtf8(u8"登録局面："), this);
  list_ = new QListWidget(this);
  list_->setMinimumSize(260, 300);
  ok_ = new QPushButton(QString::fromUtf8(load ? u8"ロード" : u8"削除"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), this);
  // Because OK is the default button, Return while the list has focus takes the current row just
  // as a click on OK does.
  ok_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { TakeCurrent(); });
  connect(ok_, &QPushButton::clicked, this, [this] { TakeCurrent(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormKmLoad::SetEntries(std::vector<PatternListEntry> entries) {
  entries_ = std::move(entries);
  list_->clear();
  for (const PatternListEntry& entry : entries_) {
    // Row i shows entries_[i], so the list's current row indexes straight into entries_.
    list_->addItem(QString::fromStdString(SjisToUtf8(entry.Title())));
  }
  // No row is current after filling, so the user must pick a row before OK can succeed.
  list_->setCurrentRow(-1);
}

std::optional<PatternListEntry> TFormKmLoad::Choose() {
  // Each call starts with no choice, and chosen_ is set only by TakeCurrent, right before it
  // accepts.
  chosen_.reset();
  list_->setFocus();
  return exec() == QDialog::Accepted ? chosen_ : std::nullopt;
}

void TFormKmLoad::TakeCurrent() {
  const int row = list_->currentRow();
  // Row -1 counts as no choice; this happens for an empty or untouched list. So does a current row
  // that is not selected, for example one the user has deselected.
  if (row < 0 || row >= static_cast<int>(entries_.size()) || !list_->currentItem()->isSelected()) {
    messages_.Show(MessageKind::kWarning, kNoPatternChosenText);
    return;
  }
  chosen_ = entries_[static_cast<std::size_t>(row)];
  accept();
}

}  // namespace sorvi
