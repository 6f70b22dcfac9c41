// The dialog's controls.
#include "listsearch/ui/form_tk_inf.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "listsearch/ui/form_kishi.h"
#include "listsearch/ui/spin_field.h"

namespace sorvi {

namespace {

// NoInsert stops Enter in an editable combo from adding the typed text as a new item; up to 20
// items drop down at once.
QComboBox* NewCombo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setMaxVisibleItems(20);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// The validator admits only digits (or nothing), and maxLength caps how many; a rating edit takes
// at most four digits, but no range is checked here.
QLineEdit* NewNumberEdit(QWidget* parent, const char* name, int digits, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(digits);
  edit->setFixedWidth(width);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

}  // namespace

TFormTkInf::TFormTkInf(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormTkInf");
  setWindowTitle(QString::fromUtf8(u8"棋譜情報設定"));
  // The player panel is made once as a child, so it keeps its chosen category and scroll state
  // between picks.
  playerPanel_ = new TFormKishi(this);
  BuildControls();
}

void TFormTkInf::BuildControls() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  // The row labels are created empty; their texts come from ShowRowLabels, which the handicap box
  // triggers.
  for (std::size_t r = 0; r < rowLabels_.size(); ++r) {
    rowLabels_[r] = new QLabel(this);
    grid->addWidget(rowLabels_[r], static_cast<int>(r), 0);
  }
  const char* const playerNames[] = {"Kishi1Cmb", "Kishi2Cmb"};
  const char* const ratingNames[] = {"Rating1Edit", "Rating2Edit"};
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    players_[s] = NewCombo(this, playerNames[side]);
    players_[s]->setMinimumWidth(180);
    // The filter lets eventFilter check a typed name when focus leaves this box.
    players_[s]->installEventFilter(this);
    pickers_[s] = new QPushButton(QStringLiteral("..."), this);
    pickers_[s]->setFixedWidth(32);
    // Not auto-default, so Enter in a field runs OK rather than opening the picker.
    pickers_[s]->setAutoDefault(false);
    ratingLabels_[s] = new QLabel(QStringLiteral("R:"), this);
    ratings_[s] = NewNumberEdit(this, ratingNames[side], 4, 48);
    auto* row = new QHBoxLayout;
    row->addWidget(players_[s], 1);
    row->addWidget(pickers_[s]);
    row->addSpacing(8);
    row->addWidget(ratingLabels_[s]);
    row->addWidget(ratings_[s]);
    grid->addLayout(row, side, 1);
    // side is captured by value, so each "..." button opens the panel for its own row.
    connect(pickers_[s], &QPushButton::clicked, this, [this, side] { PickPlayer(side); });
  }

  tournament_ = NewCombo(this, "SorviCmb");
  subTournament_ = NewCombo(this, "Sorvi2Cmb");
  auto* tournamentRow = new QHBoxLayout;
  tournamentRow->addWidget(tournament_, 3);
  tournamentRow->addWidget(subTournament_, 2);
  grid->addLayout(tournamentRow, 2, 1);
  // activated fires only on a user's choice, not on programmatic index changes, so filling the
  // boxes does not refill the sub-tournaments.
  connect(tournament_, &QComboBox::activated, this,
          [this] { RefillSubTournaments(ChosenCode(tournament_, choices_.tournaments)); });

  gameNumber_ = NewCombo(this, "KyokuCmb");
  opening_ = NewCombo(this, "SenkeiCmb");
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(gameNumber_);
  numberRow->addStretch(1);
  grid->addLayout(numberRow, 3, 1);
  grid->addWidget(opening_, 4, 1);

  dateRow_ = new QWidget(this);
  auto* dateLine = new QHBoxLayout;
  dateLine->setContentsMargins(0, 0, 0, 0);
  const struct {
    DatePart part;
    const char* name;
    int digits;
    const char8_t* unit;
  } dateFields[] = {{DatePart::kYear, "YearEdit", 4, u8"年"},
                    {DatePart::kMonth, "MonthEdit", 2, u8"月"},
                    {DatePart::kDay, "DayEdit", 2, u8"日"}};
  for (const auto& f : dateFields) {
    // Four-digit year edits are 48 px wide; month and day edits are 30 px.
    QLineEdit* edit = NewNumberEdit(dateRow_, f.name, f.digits, f.digits == 4 ? 48 : 30);
    // The slot is the DatePart value, the same index DateEdit(part) reads.
    dateEdits_[static_cast<std::size_t>(f.part)] = edit;
    // The spin buttons call StepDate with the step for this part.
    dateLine->addWidget(WithSpinButtons(edit, [this, part = f.part](int step) { StepDate(part, step); }));
    dateLine->addWidget(new QLabel(QString::fromUtf8(f.unit), dateRow_));
    // textEdited fires only on typing, so text set by the code does not run DateChanged.
    connect(edit, &QLineEdit::textEdited, this, [this] { DateChanged(); });
  }
  dateLine->addStretch(1);
  era_ = new QLabel(dateRow_);
  era_->setObjectName("EraLabel");
  auto* dateBox = new QVBoxLayout(dateRow_);
  dateBox->setContentsMargins(0, 0, 0, 0);
  dateBox->setSpacing(1);
  dateBox->addLayout(dateLine);
  dateBox->addWidget(era_);
  grid->addWidget(dateRow_, 5, 1);

  handicap_ = NewCombo(this, "TeaiCmb");
  result_ = NewCombo(this, "ShohaiCmb");
  grid->addWidget(handicap_, 6, 1);
  grid->addWidget(result_, 7, 1);
  // currentIndexChanged also fires on programmatic changes, so the labels follow the handicap
  // however it is set.
  connect(handicap_, &QComboBox::currentIndexChanged, this, [this] { ShowRowLabels(); });

  changeMoves_ = new QRadioButton(QString::fromUtf8(u8"棋譜も変更する"), this);
  keepMoves_ = new QRadioButton(QString::fromUtf8(u8"棋譜は変更しない"), this);
  auto* group = new QButtonGroup(this);
  group->addButton(changeMoves_);
  group->addButton(keepMoves_);
  // In the exclusive group changeMoves_ toggles whenever either button is chosen, so one
  // connection covers both.
  connect(changeMoves_, &QRadioButton::toggled, this, [this] { ShowResultRow(); });
  auto* radios = new QHBoxLayout;
  radios->addWidget(changeMoves_);
  radios->addWidget(keepMoves_);
  radios->addStretch(1);

  detailBtn_ = new QPushButton(QString::fromUtf8(u8"詳細情報"), this);
  detailBtn_->setObjectName("DetailBtn");
  timeBtn_ = new QPushButton(QString::fromUtf8(u8"消費時間\n一括入力"), this);
  timeBtn_->setObjectName("TimeBtn");
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("OkBtn");
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {detailBtn_, timeBtn_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  ok->setDefault(true);
  // OK stays the only default button, so Enter runs TakeOk.
  cancel->setAutoDefault(false);
  // A click on OK or キャンセル keeps the focus where it is: OK checks the typed names
  // itself, and cancelling needs no check.
  ok->setFocusPolicy(Qt::TabFocus);
  cancel->setFocusPolicy(Qt::TabFocus);
  connect(detailBtn_, &QPushButton::clicked, this, [this] { OpenDetails(); });
  connect(timeBtn_, &QPushButton::clicked, this, [this] { OpenTimes(); });
  connect(ok, &QPushButton::clicked, this, [this] { TakeOk(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(4);
  layout->addLayout(radios);
  layout->addLayout(buttons);
}

bool TFormTkInf::eventFilter(QObject* watched, QEvent* event) {
  // Only a move to another field of the dialog checks a typed name, not closing it.
  const auto* focus = static_cast<QFocusEvent*>(event);
  // ActiveWindowFocusReason comes when the window loses activation, and PopupFocusReason when a
  // popup such as the combo's own list opens.
  if (event->type() == QEvent::FocusOut && isVisible() &&
      focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason) {
    for (int side = 0; side < 2; ++side) {
      // The box that lost focus decides which side's name is checked.
      if (watched == players_[static_cast<std::size_t>(side)]) CheckTypedName(side);
    }
  }
  // The event is always passed on, so the box still handles its own focus change.
  return QDialog::eventFilter(watched, event);
}

}  // namespace sorvi
