/*
 * Lets the user pick a player from one of five categories, laid out in a grid. Each radio button,
 * when turned on, calls ShowCategory, which takes that category's players from the PlayerTable
 * pointer set by Choose and places them row by row. Choose must run before a category is shown
 * with content, and it hands the caller's saved top row to showEvent for scrolling. TakeSelected
 * maps the current cell's text back to a player number, and Choose returns that number.
 */
#include "listsearch/ui/form_kishi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/sjis.h"

namespace sorvi {

namespace {

// Pairs a button label with the letter passed to PlayersOfCategory.
struct Category {
  const char8_t* label;
  char letter;
};
constexpr Category kCategories[] = {
    {u8"現役棋士", 'A'}, {u8"引退棋士", 'B'}, {u8"奨励会棋士", 'C'},
    {u8"女流棋士", 'D'}, {u8"アマ棋士", 'E'},
};

}  // namespace

TFormKishi::TFormKishi(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormKishi");
  setWindowTitle(QString::fromUtf8(u8"棋士名選択"));
  auto* categories = new QHBoxLayout;
  for (std::size_t k = 0; k < std::size(kCategories); ++k) {
    auto* button = new QRadioButton(QString::fromUtf8(kCategories[k].label), this);
    categories_.push_back(button);
    categories->addWidget(button);
    // toggled fires for the button turned off as well as the one turned on, so only the latter
    // refills the grid; k is captured by value so each button shows its own category.
    connect(button, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) ShowCategory(static_cast<int>(k));
    });
  }
  grid_ = new QTableWidget(this);
  grid_->setColumnCount(kPlayerGridColumns);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Eleven rows in view, the least the grid ever has.
  grid_->setMinimumWidth(560);
  grid_->setFixedHeight(grid_->verticalHeader()->defaultSectionSize() * 11 +
                        2 * grid_->frameWidth());
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(categories);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { TakeSelected(); });
  connect(ok, &QPushButton::clicked, this, [this] { TakeSelected(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> TFormKishi::Choose(const PlayerTable& table, int& topRow) {
  table_ = &table;
  chosen_.reset();
  // setChecked on a button that is already checked emits no toggled, so the grid is refilled
  // directly to show the new table.
  if (categories_[0]->isChecked()) {
    ShowCategory(0);
  } else {
    categories_[0]->setChecked(true);
  }
  // The saved row is kept inside the grid; for example a saved 40 with 30 rows starts at row 29.
  const int start = std::clamp(topRow, 0, grid_->rowCount() - 1);
  grid_->setCurrentCell(start, 0);
  // showEvent does the scroll, because the viewport has its size only once shown.
  startRow_ = start;
  if (exec() != QDialog::Accepted || !chosen_) return std::nullopt;
  // Only a real player (not the 0 of an empty cell) from category A updates the caller's saved
  // row, so picks in other categories leave it alone.
  const bool categoryA = *chosen_ != 0 && kCategories[category_].letter == 'A';
  if (categoryA) topRow = shownTopRow_;
  return chosen_;
}

void TFormKishi::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The grid knows how many rows fit only once it is shown.
  grid_->scrollTo(grid_->model()->index(startRow_, 0), QAbstractItemView::PositionAtTop);
}

void TFormKishi::ShowCategory(int k) {
  category_ = k;
  // Before any Choose call table_ is null and the grid is simply emptied.
  players_ =
      table_ ? PlayersOfCategory(*table_, kCategories[k].letter) : std::vector<CategoryPlayer>{};
  grid_->clearContents();
  grid_->setRowCount(PlayerGridRows(static_cast<int>(players_.size())));
  for (std::size_t i = 0; i < players_.size(); ++i) {
    // Players fill the grid row by row; with five columns, player index 12 goes to row 2, column
    // 2.
    const int row = static_cast<int>(i) / kPlayerGridColumns;
    const int column = static_cast<int>(i) % kPlayerGridColumns;
    grid_->setItem(row, column,
                   new QTableWidgetItem(QString::fromStdString(SjisToUtf8(players_[i].name))));
  }
  grid_->setCurrentCell(0, 0);
  grid_->scrollToTop();
}

void TFormKishi::TakeSelected() {
  // rowAt(0) is the row at the top of the viewport, or -1 when there are no rows, hence the floor
  // of 0.
  shownTopRow_ = std::max(grid_->rowAt(0), 0);
  const QTableWidgetItem* cell = grid_->currentItem();
  // The shown name is converted back to Shift-JIS and looked up; duplicate names give the first
  // player of that name, and an empty or missing cell gives 0.
  chosen_ = cell == nullptr || cell->text().isEmpty()
                ? 0
                : FirstPlayerNamed(players_, Utf8ToSjisLossy(cell->text().toStdString()));
  accept();
}

}  // namespace sorvi
