// The game information dialog ("棋譜情報設定"): the header of one game (a new record, a
// correction, an information change during entry) or, in its batch layout, the fields
// to change in every marked game of the list. It works on copies and writes no file;
// the opener takes the edited records back.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "listsearch/game_info.h"
#include "listsearch/typed_date.h"
#include "model/user_messages.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sorvi {

class TFormKishi;

struct GameInfoContext {
  const MasterTables* masters = nullptr;
  DatabaseKind kind = DatabaseKind::kPlain;
  std::string programFolder;  // kiroku.txt and DanKyu.txt of the detailed dialog
  bool warekiDisp = false;    // [Shogi] WarekiDisp
  bool dateUp = true;         // [Shogi] DateUp: the start date follows the game date
  // The player choice panel's first visible row for the sente and gote buttons
  // ([Form] KsTopRow3, KsTopRow4); may be null.
  int* senteTopRow = nullptr;
  int* goteTopRow = nullptr;
  UserMessages* messages = nullptr;  // shown centred on the dialog
  // Replaces the detailed dialog (tests): edits `plus` for the header `shown`; true on OK.
  std::function<bool(const IndexRecord& shown, PlusIndexRecord& plus)> editDetails;
  // The batch time dialog for the game; true when its times were taken into `plus`
  // (and the game being edited). Without it the 消費時間 button stays disabled.
  std::function<bool(int recordNumber, PlusIndexRecord& plus)> editTimes;
};

class TFormTkInf : public QDialog {
 public:
  // Results of Run().
  static constexpr int kOk = 1;
  static constexpr int kCancelled = 2;
  static constexpr int kOkChangeMoves = 4;  // OK with 棋譜も変更する checked

  explicit TFormTkInf(QWidget* parent = nullptr);

  // Fills the dialog for `mode`; `changeMoves` presets the radio buttons of a correction.
  void Prepare(const GameInfoContext& context, GameInfoMode mode, bool changeMoves,
               const PlusIndexRecord& plus, const IndexRecord& index, int recordNumber);
  // Shows it modally: kOk, kOkChangeMoves or kCancelled.
  int Run();

  const IndexRecord& Index() const { return index_; }
  const PlusIndexRecord& Plus() const { return plus_; }
  const BatchChangeRecord& Batch() const { return batch_; }

  // The buttons, as a click runs them (also for tests).
  void TakeOk();
  void OpenDetails();
  void OpenTimes();
  void PickPlayer(int side);
  void StepDate(DatePart part, int step);

  QComboBox* PlayerBox(int side) const { return players_[static_cast<std::size_t>(side)]; }
  QLineEdit* RatingEdit(int side) const { return ratings_[static_cast<std::size_t>(side)]; }
  QComboBox* Tournament() const { return tournament_; }
  QComboBox* SubTournament() const { return subTournament_; }
  QComboBox* GameNumber() const { return gameNumber_; }
  QComboBox* Opening() const { return opening_; }
  QComboBox* Handicap() const { return handicap_; }
  QComboBox* Result() const { return result_; }
  QLineEdit* DateEdit(DatePart part) const { return dateEdits_[static_cast<std::size_t>(part)]; }
  QLabel* EraLabel() const { return era_; }
  QLabel* RowLabel(int row) const { return rowLabels_[static_cast<std::size_t>(row)]; }
  QRadioButton* ChangeMovesButton() const { return changeMoves_; }
  QRadioButton* KeepMovesButton() const { return keepMoves_; }
  QPushButton* DetailButton() const { return detailBtn_; }
  QPushButton* TimeButton() const { return timeBtn_; }
  TFormKishi* PlayerPanel() const { return playerPanel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // form_tk_inf.cpp
  void BuildControls();
  // form_tk_inf_fill.cpp
  void FillLists();
  void RefillSubTournaments(int code);
  void ShowLayout();
  void ShowPlayer(int side, int number, const std::array<char, 14>& name);
  void ShowRowLabels();
  void ShowResultRow();
  void DateChanged();
  TypedDate Typed() const;
  // form_tk_inf_ok.cpp
  int ChosenCode(QComboBox* box, const std::vector<SearchChoice>& choices) const;
  int ChosenPlayer(int side) const;
  std::string PlayerText(int side) const;
  bool CheckTypedName(int side);
  bool TakeSingleGame();
  bool TakeBatch();
  bool EditDetails(const IndexRecord& shown, PlusIndexRecord& plus);

  GameInfoContext context_;
  GameInfoMode mode_ = GameInfoMode::kNewRecord;
  IndexRecord index_;
  PlusIndexRecord plus_;
  BatchChangeRecord batch_;
  int recordNumber_ = 0;
  int storedResult_ = 0;
  bool checkingName_ = false;
  GameInfoChoices choices_;
  std::vector<SearchChoice> subChoices_;

  std::array<QLabel*, 8> rowLabels_{};
  std::array<QComboBox*, 2> players_{};
  std::array<QPushButton*, 2> pickers_{};
  std::array<QLabel*, 2> ratingLabels_{};
  std::array<QLineEdit*, 2> ratings_{};
  QComboBox* tournament_ = nullptr;
  QComboBox* subTournament_ = nullptr;
  QComboBox* gameNumber_ = nullptr;
  QComboBox* opening_ = nullptr;
  QComboBox* handicap_ = nullptr;
  QComboBox* result_ = nullptr;
  std::array<QLineEdit*, 3> dateEdits_{};
  QWidget* dateRow_ = nullptr;
  QLabel* era_ = nullptr;
  QRadioButton* changeMoves_ = nullptr;
  QRadioButton* keepMoves_ = nullptr;
  QPushButton* detailBtn_ = nullptr;
  QPushButton* timeBtn_ = nullptr;
  TFormKishi* playerPanel_ = nullptr;
};

}  // namespace sorvi
