/*
 * Edits the amateur entries of the player file through a PlayerFileEditor, showing them in a
 * sortable list beside an edit box. The editor is opened in the constructor; when that fails the
 * dialog never shows and its action buttons are disabled. Each list row carries its editor slot
 * index under kSlotRole, and target_ holds the slot the store button writes: the selected row's,
 * or one handed out by BeginRegistration. Every store or delete rebuilds the list from the editor
 * through FillList, and SaveFile writes the file and marks the dialog saved.
 */
#include "database/ui/form_ks_mnt.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/master_files.h"

namespace sorvi {

namespace {

// Category letters in the order of categoryButtons_ and of the combo's items; index 4 is 'E',
// kCategory, which is why the combo is set to 4.
constexpr char kCategories[] = {'A', 'B', 'C', 'D', 'E'};
// Column 0 of each row keeps the row's editor slot index under this role.
constexpr int kSlotRole = Qt::UserRole;

QLineEdit* NewEdit(QWidget* parent, const char* name, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(width);
  return edit;
}

}  // namespace

TFormKsMnt::TFormKsMnt(const std::string& datFolder, UserMessages& messages, QWidget* parent)
    : MasterEditDialog(parent), messages_(messages) {
  setObjectName("TFormKsMnt");
  setWindowTitle(QString::fromUtf8(u8"棋士名登録・変更"));
  // Open may yield no editor; editor_ then stays empty and Loaded() is false.
  editor_ = PlayerFileEditor::Open(datFolder, messages_);
  // Controls are built even without an editor, so the accessors still return widgets.
  BuildControls();
  // With an editor the list starts filled in the default kana order, with no row selected.
  if (editor_) FillList(std::nullopt);
}

// Without an editor the dialog is never shown.
int TFormKsMnt::exec() { return editor_ ? QDialog::exec() : QDialog::Rejected; }

void TFormKsMnt::BuildControls() {
  // Only the amateurs are maintained here; the other categories' buttons stay hidden.
  auto* categories = new QGroupBox(QString::fromUtf8(u8"棋士区分"), this);
  auto* categoryRow = new QHBoxLayout(categories);
  for (std::size_t i = 0; i < categoryButtons_.size(); ++i) {
    auto* button = new QRadioButton(SjisToQString(PlayerCategoryName(kCategories[i])), categories);
    // Only the kCategory button is visible and checked; the other four exist but stay hidden.
    button->setVisible(kCategories[i] == kCategory);
    button->setChecked(kCategories[i] == kCategory);
    categoryRow->addWidget(button);
    categoryButtons_[i] = button;
  }
  categoryRow->addStretch(1);

  list_ = new QTreeWidget(this);
  list_->setObjectName("PlayerList");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({QString::fromUtf8(u8"棋士番号"), QString::fromUtf8(u8"漢字氏名"),
                          QString::fromUtf8(u8"カナ氏名")});
  // Header clicks re-sort through SortBy; FillList always sets the indicator to ascending.
  list_->header()->setSectionsClickable(true);
  list_->header()->setSortIndicatorShown(true);
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(0, 80);
  list_->setColumnWidth(1, 170);
  list_->setMinimumSize(460, 360);
  // Deletion is reached only through the list's context menu.
  delete_ = new QAction(QString::fromUtf8(u8"削除"), list_);
  list_->addAction(delete_);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);

  new_ = new QPushButton(QString::fromUtf8(u8"新規登録"), this);
  new_->setObjectName("NewButton");
  categoryBox_ = new QComboBox(this);
  for (char c : kCategories) categoryBox_->addItem(SjisToQString(PlayerCategoryName(c)));
  categoryBox_->setCurrentIndex(4);
  // The combo shows the amateur category and cannot be changed.
  categoryBox_->setEnabled(false);
  number_ = NewEdit(this, "NumberEdit", 60);
  // The number comes from the slot and cannot be typed.
  number_->setReadOnly(true);
  kanji_ = NewEdit(this, "KanjiEdit", 180);
  kana_ = NewEdit(this, "KanaEdit", 180);
  store_ = new QPushButton(QString::fromUtf8(u8"変更"), this);
  store_->setObjectName("StoreButton");
  store_->setEnabled(false);  // nothing to store into before a row or 新規登録

  auto* editBox = new QGroupBox(this);
  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(u8"棋士区分"), categoryBox_);
  form->addRow(QString::fromUtf8(u8"棋士番号"), number_);
  form->addRow(QString::fromUtf8(u8"漢字氏名"), kanji_);
  form->addRow(QString::fromUtf8(u8"カナ氏名"), kana_);
  auto* editColumn = new QVBoxLayout(editBox);
  editColumn->addWidget(new_);
  editColumn->addLayout(form);
  editColumn->addWidget(store_, 0, Qt::AlignRight);
  editColumn->addStretch(1);

  save_ = new QPushButton(QString::fromUtf8(u8"棋士名データ更新"), this);
  save_->setObjectName("SaveButton");

  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addWidget(editBox);
  auto* column = new QVBoxLayout(this);
  column->addWidget(categories);
  column->addLayout(body, 1);
  column->addLayout(SaveAndCloseRow(save_));

  // Section 0 sorts by number, 1 by kanji name, any other by kana name.
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
    SortBy(section == 0   ? PlayerSortKey::kNumber
           : section == 1 ? PlayerSortKey::kKanji
                          : PlayerSortKey::kKana);
  });
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
  connect(new_, &QPushButton::clicked, this, [this] { BeginRegistration(); });
  connect(store_, &QPushButton::clicked, this, [this] { StoreNames(); });
  connect(delete_, &QAction::triggered, this, [this] { DeleteSelected(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveFile(); });
  // The store button is already disabled, so without an editor none of the three buttons acts.
  if (!editor_) {
    for (QWidget* w : {static_cast<QWidget*>(new_), static_cast<QWidget*>(save_)})
      w->setEnabled(false);
  }
}

// The current row's slot is selected again once the list is re-sorted.
void TFormKsMnt::SortBy(PlayerSortKey key) {
  order_ = key;
  QTreeWidgetItem* current = list_->currentItem();
  FillList(current ? std::optional<std::size_t>(current->data(0, kSlotRole).toULongLong())
                   : std::nullopt);
}

void TFormKsMnt::FillList(std::optional<std::size_t> select) {
  const int section = order_ == PlayerSortKey::kNumber  ? 0
                      : order_ == PlayerSortKey::kKanji ? 1
                                                        : 2;
  list_->header()->setSortIndicator(section, Qt::AscendingOrder);
  // Signals stay off while the rows are rebuilt, so clearing the list doesn't run ShowSelected on
  // every change of current item.
  list_->blockSignals(true);
  list_->clear();
  QTreeWidgetItem* selected = nullptr;
  for (std::size_t slot : editor_->ListedSlots(kCategory, order_)) {
    // The list's own row: the number, then the first 16 bytes of each name.
    const std::string row = editor_->ListRow(slot);
    auto* item = new QTreeWidgetItem(list_);
    // The number column is trimmed of its padding and aligned right.
    item->setText(0, FieldText(ColumnText(row, 0, 6)).trimmed());
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(1, FieldText(ColumnText(row, 10, 16)));
    item->setText(2, FieldText(ColumnText(row, 27, 16)));
    item->setData(0, kSlotRole, static_cast<qulonglong>(slot));
    // Selection is matched by slot; a slot the editor doesn't list leaves no row selected.
    if (select == slot) selected = item;
  }
  // Signals come back before setCurrentItem, so selecting the row runs ShowSelected and fills the
  // fields.
  list_->blockSignals(false);
  if (selected) {
    list_->setCurrentItem(selected);
    list_->scrollToItem(selected);
  }
}

void TFormKsMnt::ShowSelected() {
  QTreeWidgetItem* item = list_->currentItem();
  if (!item) return;  // a registration in progress keeps its fields
  // Selecting a row makes the store button rename that slot again.
  ShowTarget(item->data(0, kSlotRole).toULongLong(), QString::fromUtf8(u8"変更"));
}

void TFormKsMnt::ShowTarget(std::optional<std::size_t> slot, const QString& caption) {
  target_ = slot;
  store_->setText(caption);
  // The store button works only while there is a slot to write.
  store_->setEnabled(slot.has_value());
  if (!slot) {
    number_->clear();
    kanji_->clear();
    kana_->clear();
    return;
  }
  const PlayerSlot& s = editor_->Slots()[*slot];
  number_->setText(QString::number(s.number));
  // A slot not in use shows its number with empty name fields.
  kanji_->setText(s.IsUsed() ? FieldText(s.kanji) : QString());
  kana_->setText(s.IsUsed() ? FieldText(s.kana) : QString());
}

void TFormKsMnt::BeginRegistration() {
  if (!editor_) return;
  // The editor picks the slot for the new player; it may refuse, in which case nothing here
  // changes.
  const std::optional<std::size_t> slot = editor_->BeginRegistration(kCategory, messages_);
  if (!slot) return;  // refused: the selected player stays as it was
  // The current row is cleared quietly, so no row looks selected while the new slot is being
  // named.
  list_->blockSignals(true);
  list_->setCurrentItem(nullptr);
  list_->clearSelection();
  list_->blockSignals(false);
  ShowTarget(slot, QString::fromUtf8(u8"登録"));
  kanji_->setFocus();
}

void TFormKsMnt::StoreNames() {
  if (!editor_ || !target_) return;
  // Both names go to the editor as Shift-JIS; on a rejected name the field gets the focus and
  // target_ is kept for another try.
  switch (editor_->StoreNames(*target_, QStringToSjis(kanji_->text()), QStringToSjis(kana_->text()),
                              messages_)) {
    case PlayerNameCheck::kKanjiRejected:
      FocusField(kanji_);
      return;
    case PlayerNameCheck::kKanaRejected:
      FocusField(kana_);
      return;
    case PlayerNameCheck::kNoSlot:
      return;
    case PlayerNameCheck::kOk:
      // The list is rebuilt with the stored slot selected, and ShowSelected then refreshes the
      // fields from it with the caption back at "変更".
      FillList(target_);
      ShowSelected();
      return;
  }
}

void TFormKsMnt::DeleteSelected() {
  QTreeWidgetItem* item = list_->currentItem();
  if (!editor_ || !item) return;
  // The slot of the current row is freed, then the list is rebuilt with nothing selected and the
  // fields are cleared, which disables the store button.
  editor_->FreeSlot(item->data(0, kSlotRole).toULongLong());
  FillList(std::nullopt);
  ShowTarget(std::nullopt, QString::fromUtf8(u8"変更"));
}

void TFormKsMnt::SaveFile() {
  // MarkSaved runs only when Save succeeds.
  if (editor_ && editor_->Save(messages_)) MarkSaved();
}

}  // namespace sorvi
