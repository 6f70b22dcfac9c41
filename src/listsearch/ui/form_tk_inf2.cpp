// The detailed game information dialog's controls and layout.
#include "listsearch/ui/form_tk_inf2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace sorvi {

namespace {

// Turns a UTF-8 literal into a QString.
QString U(const char8_t* text) { return QString::fromUtf8(text); }

// One line of controls, left-aligned; a nullptr stands for a gap between groups.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* w : widgets) {
    if (w == nullptr) {
      // A gap between groups is 16 px.
      row->addSpacing(16);
    } else {
      row->addWidget(w);
    }
  }
  // The trailing stretch keeps the controls left-aligned.
  row->addStretch();
  return row;
}

}  // namespace

TFormTkInf2::TFormTkInf2(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormTkInf2");
  setWindowTitle(U(u8"棋譜詳細情報設定"));
  BuildControls();
}

// Only labels given a DetailLabel are stored under that key and filtered; a key used twice keeps
// the later label.
QLabel* TFormTkInf2::NewLabel(const char8_t* text, std::optional<DetailLabel> fill) {
  auto* label = new QLabel(U(text), this);
  if (fill) {
    labels_[static_cast<std::size_t>(*fill)] = label;
    label->installEventFilter(this);  // a double click fills in a common value
  }
  return label;
}

// The width fits `width` zeros plus 16 px, e.g. four for a year. A positive cutOnLeave records the
// edit with that length in cutOnLeave_, and zero leaves it out.
QLineEdit* TFormTkInf2::NewNumber(const char* name, int width, int cutOnLeave) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setAlignment(Qt::AlignCenter);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(width, QLatin1Char('0'))) + 16);
  edit->installEventFilter(this);
  if (cutOnLeave > 0) cutOnLeave_.emplace_back(edit, cutOnLeave);
  return edit;
}

QLineEdit* TFormTkInf2::NewText(const char* name, int fullWidthChars) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  // Width is measured from fullWidthChars full-width kana, so 10 leaves room for ten full-width
  // characters.
  edit->setFixedWidth(
      edit->fontMetrics().horizontalAdvance(QString(fullWidthChars, QChar(0x3042))) + 16);
  edit->installEventFilter(this);
  return edit;
}

TFormTkInf2::DateTimeRow TFormTkInf2::NewDateTimeRow(const char* prefix) {
  const std::string p(prefix);
  DateTimeRow row{};
  row.year = NewNumber((p + "Year").c_str(), 4, 4);
  row.month = NewNumber((p + "Month").c_str(), 2, 2);
  row.day = NewNumber((p + "Day").c_str(), 2, 2);
  row.hour = NewNumber((p + "Hour").c_str(), 2, 2);
  row.minute = NewNumber((p + "Minute").c_str(), 2, 2);
  row.era = new QLabel(this);
  row.era->setObjectName(QString::fromLatin1(p + "Era"));
  // A full year moves focus to the month, and so on through the hour; the minute edit has no
  // successor.
  ChainWhenFull(row.year, 4, row.month);
  ChainWhenFull(row.month, 2, row.day);
  ChainWhenFull(row.day, 2, row.hour);
  ChainWhenFull(row.hour, 2, row.minute);
  for (QLineEdit* part : {row.year, row.month, row.day}) {
    // row is captured by value, a copy of the widget pointers; only year, month and day refresh
    // the era label.
    connect(part, &QLineEdit::textChanged, this, [this, row] { ShowEra(row); });
  }
  return row;
}

TFormTkInf2::BreakRow TFormTkInf2::NewBreakRow(const char* prefix) {
  const std::string p(prefix);
  // Break edits pass 0, so none enter cutOnLeave_; the braced list is evaluated left to right, so
  // the edits are created in field order.
  return {NewNumber((p + "FromHour").c_str(), 2, 0), NewNumber((p + "FromMinute").c_str(), 2, 0),
          NewNumber((p + "ToHour").c_str(), 2, 0), NewNumber((p + "ToMinute").c_str(), 2, 0)};
}

void TFormTkInf2::BuildControls() {
  using L = DetailLabel;
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  // r counts grid rows; addRow puts the label in column 0 and the content in column 1, then
  // advances.
  int r = 0;
  const auto addRow = [&](QLabel* label, QLayout* content) {
    grid->addWidget(label, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addLayout(content, r, 1);
    ++r;
  };

  const char8_t* const rankLabels[2] = {u8"１．先手段級位", u8"２．後手段級位"};
  for (std::size_t side = 0; side < 2; ++side) {
    QLabel* label = NewLabel(rankLabels[side]);
    ranks_[side] = new QComboBox(this);
    ranks_[side]->setObjectName(side == 0 ? "Rank1" : "Rank2");
    ranks_[side]->setEditable(true);
    ranks_[side]->setInsertPolicy(QComboBox::NoInsert);
    ranks_[side]->setFixedWidth(
        ranks_[side]->fontMetrics().horizontalAdvance(QString(8, QChar(0x3042))) + 40);
    // Keys typed in an editable combo go to its line edit, so both get the filter.
    ranks_[side]->installEventFilter(this);
    ranks_[side]->lineEdit()->installEventFilter(this);
    names_[side] = new QLineEdit(this);
    names_[side]->setObjectName(side == 0 ? "Name1" : "Name2");
    names_[side]->setReadOnly(true);
    // NoFocus keeps Tab from stopping on the read-only name.
    names_[side]->setFocusPolicy(Qt::NoFocus);
    QPalette shownOnly = names_[side]->palette();  // greyed like a label: not for typing
    shownOnly.setColor(QPalette::Base, shownOnly.color(QPalette::Window));
    names_[side]->setPalette(shownOnly);
    names_[side]->setFixedWidth(
        names_[side]->fontMetrics().horizontalAdvance(QString(7, QChar(0x3042))) + 16);
    addRow(label, Row({ranks_[side], nullptr, names_[side]}));
  }

  // This label is filed under a key for double clicks; the rank labels are not.
  QLabel* detailLabel = NewLabel(u8"３．棋戦名(詳細)", L::kTournamentDetail);
  detail_ = NewText("Sorvi", 10);
  addRow(detailLabel, Row({detail_, NewLabel(u8"(全角10文字まで)")}));
  QLabel* venueLabel = NewLabel(u8"４．対局場所", L::kVenue);
  venue_ = NewText("Place", 10);
  addRow(venueLabel, Row({venue_, NewLabel(u8"(全角10文字まで)", L::kVenueHint)}));

  const auto addDateTime = [&](QLabel* label, DateTimeRow& row, QLabel* dayUnit, QLabel* hourUnit,
                               QLabel* minuteUnit) {
    addRow(label, Row({row.year, NewLabel(u8"年"), row.month, NewLabel(u8"月"), row.day, dayUnit,
                       nullptr, row.hour, hourUnit, row.minute, minuteUnit}));
    // The era label takes a grid row of its own beneath the date line, so r advances for it.
    grid->addWidget(row.era, r++, 1);
  };
  QLabel* startLabel = NewLabel(u8"５．対局開始日時", L::kStart);
  start_ = NewDateTimeRow("Start");
  // Among the unit labels only start hour, start minute and end day carry keys.
  addDateTime(startLabel, start_, NewLabel(u8"日"), NewLabel(u8"時", L::kStartHour),
              NewLabel(u8"分", L::kStartMinute));
  QLabel* endLabel = NewLabel(u8"６．対局終了日時", L::kEnd);
  end_ = NewDateTimeRow("End");
  addDateTime(endLabel, end_, NewLabel(u8"日", L::kEndDay), NewLabel(u8"時"), NewLabel(u8"分"));

  const auto addBreak = [&](QLabel* label, const BreakRow& row) {
    addRow(label, Row({row.fromHour, NewLabel(u8":"), row.fromMinute, NewLabel(u8"～"), row.toHour,
                       NewLabel(u8":"), row.toMinute}));
  };
  QLabel* lunchLabel = NewLabel(u8"７．昼休", L::kLunch);
  lunch_ = NewBreakRow("Lunch");
  addBreak(lunchLabel, lunch_);
  QLabel* dinnerLabel = NewLabel(u8"８．夕休", L::kDinner);
  dinner_ = NewBreakRow("Dinner");
  addBreak(dinnerLabel, dinner_);
  // The break edits in the order they are typed.
  QLineEdit* const typingOrder[] = {lunch_.fromHour, lunch_.fromMinute, lunch_.toHour,
                                    lunch_.toMinute, dinner_.fromHour,  dinner_.fromMinute,
                                    dinner_.toHour,  dinner_.toMinute};

  QLabel* allowanceLabel = NewLabel(u8"９．持時間", L::kTimeAllowance);
  // Only the sente allowance edits are recorded with a length of 2; the gote edits are not.
  sente_ = {NewNumber("SenteHours", 2, 2), NewNumber("SenteMinutes", 2, 2)};
  gote_ = {NewNumber("GoteHours", 2, 0), NewNumber("GoteMinutes", 2, 0)};
  addRow(allowanceLabel, Row({NewLabel(u8"先手"), sente_.hours, NewLabel(u8"時間"), sente_.minutes,
                              NewLabel(u8"分"), nullptr, NewLabel(u8"後手"), gote_.hours,
                              NewLabel(u8"時間"), gote_.minutes, NewLabel(u8"分")}));
  // The break edits run on into each other and on to the time allowance.
  for (std::size_t k = 0; k + 1 < std::size(typingOrder); ++k) {
    // k + 1 < size stops at the last edit, which is chained separately.
    ChainWhenFull(typingOrder[k], 2, typingOrder[k + 1]);
  }
  // The last break edit leads on to the sente hours; the sente minutes are not chained on to the
  // gote edits.
  ChainWhenFull(dinner_.toMinute, 2, sente_.hours);

  QLabel* keeperLabel = NewLabel(u8"10．記録係");
  keeper_ = NewText("Kiroku", 10);
  keeperButton_ = new QPushButton(QStringLiteral("..."), this);
  keeperButton_->setObjectName("KirokuListBtn");
  keeperButton_->setFixedWidth(32);
  keeperButton_->setAutoDefault(false);
  // NoFocus means a click leaves focus in the edit, and Tab skips the button.
  keeperButton_->setFocusPolicy(Qt::NoFocus);
  addRow(keeperLabel, Row({keeper_, keeperButton_}));
  QLabel* remarksLabel = NewLabel(u8"11．備考");
  remarks_ = NewText("Bikou", 20);
  addRow(remarksLabel, Row({remarks_}));
  // Column 1 takes any extra width.
  grid->setColumnStretch(1, 1);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(U(u8"キャンセル"), this);
  ok->setDefault(true);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // SetFixedSize fixes the dialog at its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(keeperButton_, &QPushButton::clicked, this, [this] { PickRecordKeeper(); });
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// textEdited fires only on typing, so text set by the code never moves focus, and a hidden dialog
// never takes it. For example, typing a second digit into the month moves focus to the day.
// TabFocusReason makes the move look like a Tab to focus handlers.
void TFormTkInf2::ChainWhenFull(QLineEdit* edit, int length, QLineEdit* next) {
  connect(edit, &QLineEdit::textEdited, this, [this, length, next](const QString& text) {
    if (isVisible() && text.size() >= length) next->setFocus(Qt::TabFocusReason);
  });
}

}  // namespace sorvi
