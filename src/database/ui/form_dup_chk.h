// "重複棋譜検索-条件設定": the duplicate-game search over the open database and, from the
// keyboard only, the searches for unusual games over the current list. Every search
// puts its hits into the game list; the database is only read. Accepted when a search
// put hits into the list: the caller then shows the list window from its first entry.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "database/curiosity_search.h"
#include "database/database_state.h"
#include "database/duplicate_search.h"
#include "model/user_messages.h"

class QCheckBox;
class QKeyEvent;
class QPushButton;

namespace sorvi {

// What the dialog needs of its caller (the main window).
struct DupChkHost {
  // Opens the database again with the game history cleared, so that the list holds every
  // game in record order. False when it could not be (its message was shown).
  std::function<bool()> reopenDatabase;
  // The main window's message panel; shown by its first report.
  Progress* panel = nullptr;
  // Hides the panel and gives the cursor back.
  std::function<void()> hidePanel;
};

class TFormDupChk : public QDialog {
 public:
  TFormDupChk(DatabaseState& state, UserMessages& messages, DupChkHost host,
              QWidget* parent = nullptr);

  enum Box {
    kPlayers,
    kDate,
    kResult,
    kTournament,
    kGameInMatch,
    kOpening,
    kHandicap,
    kMoves,
    kFinalPosition,
    kBoxCount
  };
  QCheckBox* BoxAt(Box box) const { return boxes_[box]; }
  QPushButton* OkButton() const { return ok_; }
  // Sets or games found by the last search that had hits; 0 before.
  std::int64_t Hits() const { return hits_; }
  int Beeps() const { return beeps_; }

  void OkBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyEnabling();
  DuplicateCriteria Criteria() const;
  // True when the key started or armed a search.
  bool HandleKey(QKeyEvent* event);
  void AskMoveCount(const QString& typed);
  void RunCuriosity(CuriositySearch search, int moveCount);
  // Hides the dialog under the panel and busy cursor while `search` runs.
  template <typename Search>
  auto WhileHidden(Search search);
  void Say(const std::string& sjis, bool beep);

  DatabaseState& state_;
  UserMessages& messages_;
  DupChkHost host_;
  std::array<QCheckBox*, kBoxCount> boxes_{};
  QPushButton* ok_ = nullptr;
  std::int64_t hits_ = 0;
  int beeps_ = 0;
  bool afterCtrlShiftK_ = false;
  bool afterCtrlShiftT_ = false;
  bool charactersArmed_ = false;  // by Ctrl+Alt+T
};

}  // namespace sorvi
