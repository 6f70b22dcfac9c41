// The search conditions dialog; lives for the whole run. It scans the open database (or
// narrows the current list) and reports the number of hits; the caller shows the list.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "listsearch/position_search.h"
#include "listsearch/search_choices.h"
#include "listsearch/search_conditions.h"
#include "model/user_messages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvi {

class TFormKishi;

// Open()'s result when the user asks for the detailed search (plus databases only).
inline constexpr int kOpenDetailSearch = 2;

struct SearchDialogContext {
  DatabaseState* state = nullptr;
  const MasterTables* masters = nullptr;
  SearchDialogState* remembered = nullptr;  // read when the dialog opens, written on success
  UserMessages* messages = nullptr;         // shown centred on this dialog
  Progress* progress = nullptr;             // may be null
  // The position on the main board, the target of a position condition.
  std::function<PositionTarget()> boardPosition;
  // Today's year and month, for an end date of 0.
  std::function<std::pair<int, int>()> today;
};

class TFormKensaku : public QDialog {
 public:
  explicit TFormKensaku(QWidget* parent = nullptr);

  void SetContext(const SearchDialogContext& context) { context_ = context; }
  // Refills the drop-downs from the master tables. Called when a database is opened;
  // the list then holds the whole database again.
  void FillChoices();
  // Shows the dialog modally; Accepted when a search found games (the list holds them),
  // kOpenDetailSearch for 詳 細 検 索, Rejected when cancelled. `narrowing` opens it in
  // narrowing mode when a search has succeeded since the database was opened.
  int Open(bool narrowing);
  bool ListHoldsWholeDatabase() const { return wholeDatabase_; }
  // Another search (the detailed one, a special search) has replaced the list.
  void NoteListReplaced() { wholeDatabase_ = false; }
  // A special search has filled the list: the next opening is a full search with its
  // conditions cleared.
  void StartAfresh() { startAfresh_ = true; }
  // The player choice panel for player 1 (side 0) or player 2 (side 1).
  void PickPlayer(int side);

  // Runs the search as the 検索開始 button does (also for tests).
  void StartSearch();
  bool Narrowing() const { return narrowing_; }
  void SetNarrowing(bool on);
  void ClearConditions();

  QComboBox* Player1() const { return player1_; }
  QComboBox* Player2() const { return player2_; }
  QComboBox* Tournament() const { return tournament_; }
  QComboBox* SubTournament() const { return subTournament_; }
  QComboBox* Opening() const { return opening_; }
  QComboBox* Result() const { return result_; }
  QComboBox* Handicap() const { return handicap_; }
  QComboBox* PositionMode() const { return positionMode_; }
  QComboBox* PositionRange() const { return positionRange_; }
  QLineEdit* FromYear() const { return fromYear_; }
  QLineEdit* FromMonth() const { return fromMonth_; }
  QLineEdit* ToYear() const { return toYear_; }
  QLineEdit* ToMonth() const { return toMonth_; }
  QLabel* FromEra() const { return fromEra_; }
  QPushButton* PlayerModeButton() const { return modeBtn_; }
  QLabel* Player1Label() const { return player1Label_; }
  QPushButton* DetailButton() const { return detailBtn_; }
  QPushButton* PickerButton(int side) const { return side == 0 ? picker1_ : picker2_; }
  TFormKishi* PlayerPanel() const { return playerPanel_; }

 private:
  void BuildControls();
  void RefillSubTournaments();
  void ShowPlayerLabels();
  void RestoreRemembered();
  void Remember();
  void UpdateEraLabels();
  SearchConditions Conditions() const;
  std::optional<PositionQuery> PositionCondition() const;
  QLineEdit* FocusOf(DateField field) const;

  SearchDialogContext context_;
  std::vector<SearchChoice> players_, tournaments_, subTournaments_, openings_;
  int playerMode_ = 1;
  bool narrowing_ = false;
  bool wholeDatabase_ = true;
  bool startAfresh_ = false;

  QComboBox* player1_ = nullptr;
  QComboBox* player2_ = nullptr;
  QComboBox* tournament_ = nullptr;
  QComboBox* subTournament_ = nullptr;
  QComboBox* opening_ = nullptr;
  QComboBox* result_ = nullptr;
  QComboBox* handicap_ = nullptr;
  QComboBox* positionMode_ = nullptr;
  QComboBox* positionRange_ = nullptr;
  QLineEdit* fromYear_ = nullptr;
  QLineEdit* fromMonth_ = nullptr;
  QLineEdit* toYear_ = nullptr;
  QLineEdit* toMonth_ = nullptr;
  QLabel* fromEra_ = nullptr;
  QLabel* toEra_ = nullptr;
  QLabel* player1Label_ = nullptr;
  QLabel* player2Label_ = nullptr;
  QLabel* busy_ = nullptr;
  QPushButton* modeBtn_ = nullptr;
  QPushButton* releaseBtn_ = nullptr;
  QPushButton* detailBtn_ = nullptr;
  QPushButton* picker1_ = nullptr;
  QPushButton* picker2_ = nullptr;
  TFormKishi* playerPanel_ = nullptr;
};

}  // namespace sorvi
