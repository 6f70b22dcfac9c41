// The player choice panel ("棋士名選択"): the players of one category in a grid of five
// columns, for the player drop-downs of the search and game information dialogs.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "database/master_players.h"
#include "listsearch/player_pickers.h"

class QRadioButton;
class QTableWidget;

namespace sorvi {

class TFormKishi : public QDialog {
 public:
  explicit TFormKishi(QWidget* parent = nullptr);

  // Shows the players of `table` with category A chosen and `topRow` as the first
  // visible row. Returns the chosen player number (0 for an empty cell), or nullopt
  // when cancelled. When a category A player is chosen, `topRow` takes the grid's
  // first visible row, to be shown again next time.
  std::optional<int> Choose(const PlayerTable& table, int& topRow);
  // The OK button and a double click.
  void TakeSelected();

  QRadioButton* CategoryButton(int k) const { return categories_[static_cast<std::size_t>(k)]; }
  QTableWidget* Grid() const { return grid_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowCategory(int k);

  const PlayerTable* table_ = nullptr;
  std::vector<CategoryPlayer> players_;
  int category_ = 0;
  int shownTopRow_ = 0;
  int startRow_ = 0;
  std::optional<int> chosen_;
  std::vector<QRadioButton*> categories_;
  QTableWidget* grid_ = nullptr;
};

}  // namespace sorvi
