// The detailed search dialog's controls, its player order, and clearing the conditions.
#include "listsearch/ui/form_kensaku2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "listsearch/ui/form_ks_name.h"
#include "listsearch/ui/rating_panel.h"

namespace sorvi {

namespace {

// Turns a UTF-8 literal into a QString for captions.
QString U(const char8_t* text) { return QString::fromUtf8(text); }

// The box is editable so that free text can be typed as well as picked from the history.
QComboBox* NewHistoryBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);  // the history grows only after a search
  box->setMinimumWidth(260);
  return box;
}

}  // namespace

// ClearConditions sets the default radio choices and labels. At this point context_ is still
// empty, so the remembered ratings are not touched.
TFormKensaku2::TFormKensaku2(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormKensaku2");
  setWindowTitle(U(u8"詳細検索条件設定"));
  ratingPanel_ = new RatingPanel(this);
  namePicker_ = new TFormKsName(this);
  BuildControls();
  ClearConditions();
}

// For DetailField::kPlayer2 this returns the same check box as for kPlayer1.
QCheckBox* TFormKensaku2::Check(DetailField field) const { return checks_[Index(field)]; }

// The names and labels arrays follow DetailField order, and field f goes on grid row f. The player
// 2 label is null because that row has no check box of its own.
QLayout* TFormKensaku2::BuildTextRows() {
  const char* const names[kDetailFieldCount] = {"Kishi1", "Kishi2", "Sorvi",
                                                "Place",  "Kiroku", "Bikou"};
  const char8_t* const labels[kDetailFieldCount] = {u8"１．棋士名１",     nullptr,
                                                    u8"３．棋戦名(詳細)", u8"４．対局場所",
                                                    u8"５．記録係",       u8"６．備考"};
  auto* grid = new QGridLayout;
  for (std::size_t f = 0; f < kDetailFieldCount; ++f) {
    boxes_[f] = NewHistoryBox(this, names[f]);
    const int row = static_cast<int>(f);
    // The player 2 row reuses index 0's check box and radio buttons, so one setting covers both
    // players. This works only because index 0 is built earlier in the loop.
    if (f == Index(DetailField::kPlayer2)) {
      checks_[f] = checks_[0];
      contains_[f] = contains_[0];
      equals_[f] = equals_[0];
      player2Label_ = new QLabel(this);
      player2Label_->setIndent(24);  // under the text of the check box above
      grid->addWidget(player2Label_, row, 0);
    } else {
      checks_[f] = new QCheckBox(U(labels[f]), this);
      contains_[f] = new QRadioButton(U(u8"含む"), this);
      equals_[f] = new QRadioButton(U(u8"一致"), this);
      // Radio buttons sharing a parent are auto-exclusive across the whole dialog. Grouping each
      // pair limits the choice to its own row.
      auto* pair = new QButtonGroup(this);
      pair->addButton(contains_[f]);
      pair->addButton(equals_[f]);
      grid->addWidget(checks_[f], row, 0);
      grid->addWidget(contains_[f], row, 3);
      grid->addWidget(equals_[f], row, 4);
    }
    // Every row has its text box in column 1.
    grid->addWidget(boxes_[f], row, 1);
    // Only the two player rows (f 0 and 1) get a "..." name picker in column 2. `f` is captured by
    // value so each button knows its side.
    if (f < 2) {
      nameButtons_[f] = new QPushButton(QStringLiteral("..."), this);
      nameButtons_[f]->setFixedWidth(32);
      nameButtons_[f]->setAutoDefault(false);
      grid->addWidget(nameButtons_[f], row, 2);
      connect(nameButtons_[f], &QPushButton::clicked, this,
              [this, f] { PickPlayerName(static_cast<int>(f)); });
    }
  }
  return grid;
}

void TFormKensaku2::BuildControls() {
  QLayout* texts = BuildTextRows();
  commentCheck_ = new QCheckBox(U(u8"指し手コメント検索"), this);
  withComments_ = new QRadioButton(U(u8"コメント有の棋譜"), this);
  withoutComments_ = new QRadioButton(U(u8"コメント無の棋譜"), this);
  // As with the text rows, the group keeps this pair exclusive only with each other.
  auto* commentPair = new QButtonGroup(this);
  commentPair->addButton(withComments_);
  commentPair->addButton(withoutComments_);
  ratingShown_ = new QCheckBox(U(u8"レーティング条件"), this);
  ratingShown_->setEnabled(false);  // shows the sub-panel's state only
  busy_ = new QLabel(this);
  busy_->setObjectName("BusyLabel");

  auto* comments = new QHBoxLayout;
  comments->addWidget(commentCheck_);
  comments->addWidget(withComments_);
  comments->addWidget(withoutComments_);
  comments->addStretch();
  auto* ratingRow = new QHBoxLayout;
  auto* ratingBtn = new QPushButton(U(u8"レーティング検索"), this);
  ratingRow->addWidget(ratingBtn);
  ratingRow->addWidget(ratingShown_);
  ratingRow->addStretch();

  modeBtn_ = new QPushButton(U(u8"棋士指定切替"), this);
  auto* start = new QPushButton(U(u8"検索開始"), this);
  start->setObjectName("StartBtn");
  auto* clear = new QPushButton(U(u8"条件クリア"), this);
  auto* back = new QPushButton(U(u8"戻る"), this);
  auto* cancel = new QPushButton(U(u8"キャンセル"), this);
  auto* buttons = new QHBoxLayout;
  // With auto-default off on every button, Enter always runs 検索開始, which is made the default
  // below.
  for (QPushButton* b : {modeBtn_, start, clear, back, cancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  ratingBtn->setAutoDefault(false);
  start->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(texts);
  layout->addLayout(comments);
  layout->addLayout(ratingRow);
  layout->addWidget(busy_);
  layout->addLayout(buttons);

  // Player mode cycles 1, 2, 3, 1, the same as in the first search dialog.
  connect(modeBtn_, &QPushButton::clicked, this, [this] {
    playerMode_ = playerMode_ % 3 + 1;
    ShowPlayerLabels();
  });
  connect(ratingBtn, &QPushButton::clicked, this, [this] { OpenRatingPanel(); });
  connect(start, &QPushButton::clicked, this, [this] { StartSearch(); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearConditions(); });
  // Closes with kBackToSearchDialog (3) so the caller reopens the first dialog.
  connect(back, &QPushButton::clicked, this, [this] { done(kBackToSearchDialog); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Player 1's text is on the shared check box and player 2's is on the separate label. Unlike the
// first dialog, there is no handicap wording here.
void TFormKensaku2::ShowPlayerLabels() {
  QCheckBox* players = checks_[Index(DetailField::kPlayer1)];
  if (playerMode_ == 1) {
    players->setText(U(u8"１．棋士名１"));
    player2Label_->setText(U(u8"２．棋士名２"));
    return;
  }
  const bool senteFirst = playerMode_ == 2;
  players->setText(U(senteFirst ? u8"１．先手棋士名" : u8"１．後手棋士名"));
  player2Label_->setText(U(senteFirst ? u8"２．後手棋士名" : u8"２．先手棋士名"));
}

// Indices 0 and 1 refer to the same check box and radio buttons, so the player settings are
// written twice with the same values.
void TFormKensaku2::ClearConditions() {
  for (std::size_t f = 0; f < kDetailFieldCount; ++f) {
    checks_[f]->setChecked(false);
    // Players are matched whole by default, the other texts by containment.
    (f < 2 ? equals_[f] : contains_[f])->setChecked(true);
  }
  commentCheck_->setChecked(false);
  withComments_->setChecked(true);
  playerMode_ = 1;
  ShowPlayerLabels();
  // The ratings live in the remembered memory. Clearing turns both sides off there without
  // changing the values entered.
  if (context_.remembered != nullptr) {
    context_.remembered->ratings.senteOn = false;
    context_.remembered->ratings.goteOn = false;
  }
  // Brings the read-only indicator in line with the ratings just switched off.
  ShowRatingState();
}

// The indicator is checked when either side's rating condition is on. It stays unchecked when
// there is no remembered memory.
void TFormKensaku2::ShowRatingState() {
  const RatingInputs* r = context_.remembered ? &context_.remembered->ratings : nullptr;
  ratingShown_->setChecked(r != nullptr && (r->senteOn || r->goteOn));
}

}  // namespace sorvi
