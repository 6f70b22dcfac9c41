// The detailed search conditions dialog of a plus database; lives for the whole run. It
// searches the texts, ratings and comments of the extended records over the whole
// database and reports the number of hits; the caller shows the list.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "database/database_state.h"
#include "listsearch/detail_inputs.h"
#include "model/user_messages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sorvi {

class RatingPanel;
class TFormKsName;

// Open()'s result when the user asks for the first search dialog again (戻る).
inline constexpr int kBackToSearchDialog = 3;

struct DetailDialogContext {
  DatabaseState* state = nullptr;
  DetailSearchMemory* remembered = nullptr;  // histories and ratings, kept between runs
  UserMessages* messages = nullptr;          // shown centred on this dialog
  Progress* progress = nullptr;              // may be null
  std::string datFolder;                     // where Player.txt is
};

class TFormKensaku2 : public QDialog {
 public:
  explicit TFormKensaku2(QWidget* parent = nullptr);

  void SetContext(const DetailDialogContext& context) { context_ = context; }
  // Shows the dialog modally: Accepted when a search found games (the list holds
  // them), kBackToSearchDialog for 戻る, Rejected when cancelled.
  int Open();

  // The buttons' actions (also for tests).
  void StartSearch();
  void ClearConditions();
  void OpenRatingPanel();
  void PickPlayerName(int side);

  QCheckBox* Check(DetailField field) const;  // both players share one
  QComboBox* TextBox(DetailField field) const { return boxes_[Index(field)]; }
  QRadioButton* EqualsButton(DetailField field) const { return equals_[Index(field)]; }
  QRadioButton* ContainsButton(DetailField field) const { return contains_[Index(field)]; }
  QCheckBox* CommentCheck() const { return commentCheck_; }
  QRadioButton* WithoutComments() const { return withoutComments_; }
  QCheckBox* RatingShown() const { return ratingShown_; }
  QPushButton* PlayerModeButton() const { return modeBtn_; }
  QPushButton* NameButton(int side) const { return nameButtons_[static_cast<std::size_t>(side)]; }
  RatingPanel* Ratings() const { return ratingPanel_; }
  TFormKsName* NamePicker() const { return namePicker_; }
  QLabel* Player2Label() const { return player2Label_; }

 private:
  static std::size_t Index(DetailField f) { return static_cast<std::size_t>(f); }
  void BuildControls();
  QLayout* BuildTextRows();
  void ShowPlayerLabels();
  void ShowHistories();
  void ShowRatingState();
  DetailInputs Inputs() const;
  bool RunScan(const DetailRequest& request);

  DetailDialogContext context_;
  int playerMode_ = 1;
  std::array<QCheckBox*, kDetailFieldCount> checks_{};
  std::array<QComboBox*, kDetailFieldCount> boxes_{};
  std::array<QRadioButton*, kDetailFieldCount> contains_{};
  std::array<QRadioButton*, kDetailFieldCount> equals_{};
  std::array<QPushButton*, 2> nameButtons_{};
  QLabel* player2Label_ = nullptr;
  QCheckBox* commentCheck_ = nullptr;
  QRadioButton* withComments_ = nullptr;
  QRadioButton* withoutComments_ = nullptr;
  QCheckBox* ratingShown_ = nullptr;
  QPushButton* modeBtn_ = nullptr;
  QLabel* busy_ = nullptr;
  RatingPanel* ratingPanel_ = nullptr;
  TFormKsName* namePicker_ = nullptr;
};

}  // namespace sorvi
