// The window 次の一手 (局面統計): the moves played next from the position on the board, in
// the open database's games. It docks beside the board or floats. Each new position
// starts a scan on a worker thread and cancels the one before, so the window never
// waits; a click on a move asks the main window to play it, a double click or the
// button asks it to list the move's games (the button with no row chosen: the games
// of every move).
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "explorer/next_moves.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace sorvi {

struct PlayerTable;
class PositionIndex;

// The games of one move of the table, for the game list.
struct ExplorerGames {
  std::vector<std::int32_t> numbers;
  std::vector<std::int16_t> foundSlots;
  ExplorerQuery query;  // what found them
};

class ExplorerDock : public QDockWidget {
  Q_OBJECT
 public:
  explicit ExplorerDock(QWidget* parent = nullptr);
  ~ExplorerDock() override;

  // What the board shows: the position, the handicap of the game and the database
  // (`idxPath` empty: none open). Nothing happens when all of it is as before.
  void Follow(const ExplorerPosition& position, int handicapIndex, const std::string& idxPath);
  // Names of the players in the table; nullptr shows numbers.
  void SetPlayers(const PlayerTable* players) { players_ = players; }
  // Scans again (the database changed).
  void Refresh();

  int PlyLimit() const;
  void SetPlyLimit(int plies);
  // Waits for the running scan (tests).
  bool WaitForScan(int milliseconds);
  // Waits for the index being built (tests).
  bool WaitForIndex(int milliseconds);
  // Whether the last table came from the position index.
  bool AnsweredByIndex() const { return answeredByIndex_; }
  const std::optional<NextMoveTable>& Table() const { return table_; }
  QTableWidget* Moves() const { return moves_; }

  // Sorted as shown: most games first, then the better score for the side to move.
  static void SortForDisplay(std::vector<NextMoveLine>& lines, Side toMove);

 Q_SIGNALS:
  // A move of the table, as its five-character move code ("7776 ").
  void movePlayed(const QString& moveCode);
  void gamesRequested(const sorvi::ExplorerGames& games);

 private:
  void StartScan();
  void StopScan();
  void ShowTable(std::optional<NextMoveTable> table, bool byIndex, unsigned generation);
  void StartIndexBuild();
  void StopIndexBuild();
  void IndexBuilt(std::shared_ptr<const PositionIndex> index, const std::string& idxPath);
  void ShowLines();
  void PlayRow(int row);
  void ListRow(int row);

  QLabel* status_ = nullptr;
  QTableWidget* moves_ = nullptr;
  QSpinBox* plies_ = nullptr;
  QPushButton* listButton_ = nullptr;
  QProgressBar* building_ = nullptr;
  QTimer clickTimer_;  // a click waits to see whether it is a double click
  int clickedRow_ = -1;
  const PlayerTable* players_ = nullptr;

  ExplorerQuery query_;
  std::string idxPath_;
  std::string stamp_;  // of the database's files when the table was asked for
  bool following_ = false;
  std::optional<NextMoveTable> table_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  unsigned generation_ = 0;  // of the scan whose answer is awaited
  bool scanning_ = false;
  bool answeredByIndex_ = false;

  std::shared_ptr<const PositionIndex> index_;  // of idxPath_, while current
  std::thread builder_;
  std::shared_ptr<std::atomic<bool>> stopBuild_;
  std::string buildingFor_;    // database whose index is being built
  std::string builtOrFailed_;  // database whose index could not be built
};

}  // namespace sorvi

Q_DECLARE_METATYPE(sorvi::ExplorerGames)
