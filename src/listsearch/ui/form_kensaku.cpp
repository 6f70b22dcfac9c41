// The dialog's controls and how its drop-downs are filled.
#include "listsearch/ui/form_kensaku.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "listsearch/ui/form_kishi.h"
#include "listsearch/ui/spin_field.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Drop-down texts are held as Shift JIS bytes, so each one is turned into UTF-8 before Qt sees it.
QString Sj(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

// The box is cleared first, so a refill replaces the items rather than adding to them. Item i of
// the box stands for choices[i], and the search code maps indices back to codes through the same
// vector, so the box must be filled from the very vector kept in the matching member.
void Fill(QComboBox* box, const std::vector<SearchChoice>& choices) {
  box->clear();
  for (const SearchChoice& c : choices) box->addItem(Sj(c.text));
}

// Overload for lists without codes, where only an item's position is read back later.
void Fill(QComboBox* box, const std::vector<std::string>& items) {
  box->clear();
  for (const std::string& text : items) box->addItem(Sj(text));
}

QComboBox* NewCombo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setMaxVisibleItems(20);
  return box;
}

QLineEdit* NewDateEdit(QWidget* parent, const char* name, int digits) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(digits);
  // Four-digit year fields get 56 pixels and two-digit month fields get 32.
  edit->setFixedWidth(digits == 4 ? 56 : 32);
  return edit;
}

// The field with its spin buttons; `step` gives the next value of the typed one.
QWidget* WithSteps(QLineEdit* edit, int digits, int (*step)(int, int)) {
  // The typed text is read as a number, so empty or non-numeric text counts as 0. The step
  // function decides the next value, which is written back zero-padded to `digits`: if step gives
  // 4 for a month field, the field shows "04".
  return WithSpinButtons(edit, [edit, digits, step](int delta) {
    const int next = step(edit->text().toInt(), delta);
    edit->setText(QString::number(next).rightJustified(digits, QLatin1Char('0')));
  });
}

}  // namespace

// The master-based lists are left empty here and are filled only by FillChoices. The fixed lists
// below are filled after BuildControls because the boxes must already exist.
TFormKensaku::TFormKensaku(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormKensaku");
  setWindowTitle(QString::fromUtf8(u8"検索条件設定"));
  playerPanel_ = new TFormKishi(this);
  BuildControls();
  Fill(result_, ResultChoices());
  Fill(handicap_, HandicapChoices());
  Fill(positionMode_, PositionModeChoices());
  Fill(positionRange_, PositionRangeChoices());
  // Position mode starts at item 0, meaning no position condition. The range stays off until the
  // handler connected in BuildControls sees another mode.
  positionRange_->setCurrentIndex(kDefaultPositionRange);
  positionRange_->setEnabled(false);
}

void TFormKensaku::BuildControls() {
  player1_ = NewCombo(this, "Kishi1Cmb");
  player2_ = NewCombo(this, "Kishi2Cmb");
  tournament_ = NewCombo(this, "SorviCmb");
  subTournament_ = NewCombo(this, "Sorvi2Cmb");
  opening_ = NewCombo(this, "SenkeiCmb");
  result_ = NewCombo(this, "ShohaiCmb");
  handicap_ = NewCombo(this, "TeaiCmb");
  positionMode_ = NewCombo(this, "KyokumenCmb");
  positionRange_ = NewCombo(this, "HaniCmb");
  fromYear_ = NewDateEdit(this, "FromYY", 4);
  fromMonth_ = NewDateEdit(this, "FromMM", 2);
  toYear_ = NewDateEdit(this, "ToYY", 4);
  toMonth_ = NewDateEdit(this, "ToMM", 2);
  fromEra_ = new QLabel(this);
  toEra_ = new QLabel(this);
  player1Label_ = new QLabel(this);
  player2Label_ = new QLabel(this);
  busy_ = new QLabel(this);
  busy_->setObjectName("BusyLabel");

  // Each row puts its caption in column 0 and its field across columns 1 to 3.
  auto* grid = new QGridLayout;
  int row = 0;
  // `row` is captured by reference and moves down only after the field is placed, so the calls
  // below fill the rows in call order.
  const auto add = [&](QWidget* label, QWidget* field) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1, 1, 3);
  };
  const auto caption = [this](const char8_t* text) {
    return new QLabel(QString::fromUtf8(text), this);
  };
  picker1_ = new QPushButton(QStringLiteral("..."), this);
  picker2_ = new QPushButton(QStringLiteral("..."), this);
  // Player rows narrow the drop-down to columns 1 and 2 to leave column 3 for the "..." picker.
  const auto addPlayer = [&](QLabel* label, QComboBox* box, QPushButton* picker) {
    picker->setFixedWidth(32);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, 1, 2);
    grid->addWidget(picker, row++, 3);
  };
  addPlayer(player1Label_, player1_, picker1_);
  addPlayer(player2Label_, player2_, picker2_);
  add(caption(u8"３．棋戦名"), tournament_);
  add(caption(u8"　　棋戦名詳細"), subTournament_);
  add(caption(u8"４．戦型"), opening_);
  add(caption(u8"５．勝敗"), result_);
  add(caption(u8"６．手合割"), handicap_);

  // Row 0 holds year, 年, month, 月～, year, 年, month, 月 in eight cells. Row 1 puts each era label
  // under its own date, four columns wide.
  auto* dates = new QGridLayout;
  dates->addWidget(WithSteps(fromYear_, 4, StepSearchYear), 0, 0);
  dates->addWidget(caption(u8"年"), 0, 1);
  dates->addWidget(WithSteps(fromMonth_, 2, StepSearchMonth), 0, 2);
  dates->addWidget(caption(u8"月　～"), 0, 3);
  dates->addWidget(WithSteps(toYear_, 4, StepSearchYear), 0, 4);
  dates->addWidget(caption(u8"年"), 0, 5);
  dates->addWidget(WithSteps(toMonth_, 2, StepSearchMonth), 0, 6);
  dates->addWidget(caption(u8"月"), 0, 7);
  dates->addWidget(fromEra_, 1, 0, 1, 4);
  dates->addWidget(toEra_, 1, 4, 1, 4);
  grid->addWidget(caption(u8"７．対局日"), row, 0);
  grid->addLayout(dates, row++, 1, 1, 3);
  // The position mode spans columns 1 and 2, and its range takes column 3.
  grid->addWidget(caption(u8"８．局面"), row, 0);
  grid->addWidget(positionMode_, row, 1, 1, 2);
  grid->addWidget(positionRange_, row++, 3);

  modeBtn_ = new QPushButton(QString::fromUtf8(u8"棋士指定切替"), this);
  auto* start = new QPushButton(QString::fromUtf8(u8"検索開始"), this);
  start->setObjectName("StartBtn");
  start->setDefault(true);
  detailBtn_ = new QPushButton(QString::fromUtf8(u8"詳 細 検 索"), this);
  detailBtn_->setObjectName("DetailBtn");
  releaseBtn_ = new QPushButton(QString::fromUtf8(u8"絞込解除"), this);
  auto* clear = new QPushButton(QString::fromUtf8(u8"条件クリア"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  auto* buttons = new QHBoxLayout;
  // In a QDialog an auto-default button becomes the default when it has focus. Turning that off
  // for every button keeps Enter tied to 検索開始, the one default button.
  for (QPushButton* b : {modeBtn_, start, detailBtn_, releaseBtn_, clear, cancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  picker1_->setAutoDefault(false);
  picker2_->setAutoDefault(false);
  start->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(busy_);
  layout->addLayout(buttons);

  // Player mode cycles 1, 2, 3, 1: 1%3+1=2, 2%3+1=3, 3%3+1=1.
  connect(modeBtn_, &QPushButton::clicked, this, [this] {
    playerMode_ = playerMode_ % 3 + 1;
    ShowPlayerLabels();
  });
  // A handicap change can switch the labels between 先手/後手 and 下手/上手 when a side mode is on.
  connect(handicap_, &QComboBox::currentIndexChanged, this, [this] { ShowPlayerLabels(); });
  // The sub-tournament list depends on the tournament chosen, so it is rebuilt on every change.
  connect(tournament_, &QComboBox::currentIndexChanged, this, [this] { RefillSubTournaments(); });
  // Item 0 is "no position condition", so the range only matters for the other modes.
  connect(positionMode_, &QComboBox::currentIndexChanged, this,
          [this](int item) { positionRange_->setEnabled(item != 0); });
  // The era labels follow each keystroke in any of the four date fields.
  for (QLineEdit* e : {fromYear_, fromMonth_, toYear_, toMonth_}) {
    connect(e, &QLineEdit::textChanged, this, [this] { UpdateEraLabels(); });
  }
  connect(start, &QPushButton::clicked, this, [this] { StartSearch(); });
  // Closes the dialog with kOpenDetailSearch (2), telling the caller to open the detailed search
  // dialog.
  connect(detailBtn_, &QPushButton::clicked, this, [this] { done(kOpenDetailSearch); });
  connect(picker1_, &QPushButton::clicked, this, [this] { PickPlayer(0); });
  connect(picker2_, &QPushButton::clicked, this, [this] { PickPlayer(1); });
  connect(releaseBtn_, &QPushButton::clicked, this, [this] { SetNarrowing(false); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearConditions(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Sets the labels for the starting mode 1 before the dialog is first shown.
  ShowPlayerLabels();
}

// The list is marked as the whole database even when no masters are set. The choice vectors are
// kept so that combo indices can later be mapped back to codes.
void TFormKensaku::FillChoices() {
  wholeDatabase_ = true;
  if (context_.masters == nullptr) return;
  players_ = PlayerChoices(context_.masters->players);
  tournaments_ = TournamentChoices(context_.masters->tournaments);
  openings_ = OpeningChoices(context_.masters->openings);
  Fill(player1_, players_);
  Fill(player2_, players_);
  Fill(tournament_, tournaments_);
  Fill(opening_, openings_);
  // Rebuilds the sub-tournament list to match the tournament now selected in the refilled box.
  RefillSubTournaments();
}

void TFormKensaku::RefillSubTournaments() {
  const int item = tournament_->currentIndex();
  // Item 0 (no tournament) and any index past the list both give code 0. For example, item 3 gives
  // tournaments_[3].code.
  const int code = item > 0 && item < static_cast<int>(tournaments_.size())
                       ? tournaments_[static_cast<std::size_t>(item)].code
                       : 0;
  // Without master tables the sub-tournament box is simply emptied.
  subTournaments_ = context_.masters ? SubTournamentChoices(context_.masters->tournaments, code)
                                     : std::vector<SearchChoice>{};
  Fill(subTournament_, subTournaments_);
}

// Mode 1 labels the players by number only. Mode 2 puts sente first and mode 3 puts gote first.
// For example, mode 3 with handicap item 2 gives "１．上手棋士名" and "２．下手棋士名".
void TFormKensaku::ShowPlayerLabels() {
  if (playerMode_ == 1) {
    player1Label_->setText(QString::fromUtf8(u8"１．棋士名１"));
    player2Label_->setText(QString::fromUtf8(u8"２．棋士名２"));
    return;
  }
  const bool handicap = handicap_->currentIndex() > 1;  // a handicap other than 平手
  const QString sente = QString::fromUtf8(handicap ? u8"下手" : u8"先手");
  const QString gote = QString::fromUtf8(handicap ? u8"上手" : u8"後手");
  const bool senteFirst = playerMode_ == 2;
  player1Label_->setText(QString::fromUtf8(u8"１．") + (senteFirst ? sente : gote) +
                         QString::fromUtf8(u8"棋士名"));
  player2Label_->setText(QString::fromUtf8(u8"２．") + (senteFirst ? gote : sente) +
                         QString::fromUtf8(u8"棋士名"));
}

// The raw field texts are passed as typed. Each label is converted from the Shift JIS text
// MonthEraLabel returns.
void TFormKensaku::UpdateEraLabels() {
  fromEra_->setText(
      Sj(MonthEraLabel(fromYear_->text().toStdString(), fromMonth_->text().toStdString())));
  toEra_->setText(Sj(MonthEraLabel(toYear_->text().toStdString(), toMonth_->text().toStdString())));
}

}  // namespace sorvi
