// Preparing the dialog for one mode, and what follows the user's choices while it is open.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "listsearch/search_conditions.h"
#include "listsearch/ui/form_tk_inf.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

QString Sj(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

// Items are added in the order of `choices`, so an item's index is always the index of its choice.
// ChosenCode and ItemOf depend on this.
void Fill(QComboBox* box, const std::vector<SearchChoice>& choices) {
  box->clear();
  for (const SearchChoice& c : choices) box->addItem(Sj(c.text));
}

// The search starts at 1, so the first item is never matched by code. A code that no later item
// has gives 0, the first item.
int ItemOf(const std::vector<SearchChoice>& choices, int code) {
  for (std::size_t i = 1; i < choices.size(); ++i) {
    if (choices[i].code == code) return static_cast<int>(i);
  }
  return 0;
}

// A rating of 0 shows as an empty edit, and any other value as its number, e.g. 1500 shows "1500".
// TakeSingleGame reads an empty edit back as 0.
QString RatingText(std::uint16_t rating) { return rating == 0 ? QString() : QString::number(rating); }

}  // namespace

// batch_ is reset, and the stored result is kept apart, so ShowResultRow can restore it. A batch
// only needs lists, layout and labels, so it returns before any record value is shown.
void TFormTkInf::Prepare(const GameInfoContext& context, GameInfoMode mode, bool changeMoves,
                         const PlusIndexRecord& plus, const IndexRecord& index, int recordNumber) {
  context_ = context;
  mode_ = mode;
  plus_ = plus;
  index_ = index;
  batch_ = BatchChangeRecord{};
  recordNumber_ = recordNumber;
  storedResult_ = index.result;
  FillLists();
  ShowLayout();
  if (mode_ == GameInfoMode::kBatch) {
    ShowRowLabels();
    return;
  }
  const bool plusDb = context_.kind == DatabaseKind::kPlus;
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    ratings_[s]->setText(RatingText(side == 0 ? plus.senteRating : plus.goteRating));
    // FillLists made the boxes non-editable, and this turns editing back on for a plus database
    // only.
    players_[s]->setEditable(plusDb);  // a plus database keeps names typed as text
    ShowPlayer(side, side == 0 ? index.sentePlayer : index.gotePlayer,
               side == 0 ? plus.senteName : plus.goteName);
  }
  // A handicap beyond the list shows the first item.
  handicap_->setCurrentIndex(index.handicap < choices_.handicaps.size() ? index.handicap : 0);
  tournament_->setCurrentIndex(ItemOf(choices_.tournaments, index.tournament));
  // The sub-tournament list depends on the tournament, so it must be refilled before the stored
  // sub-tournament can be found in it.
  RefillSubTournaments(index.tournament);
  subTournament_->setCurrentIndex(ItemOf(subChoices_, index.subTournament));
  gameNumber_->setCurrentIndex(ItemOf(choices_.gameNumbers, index.gameInMatch));
  opening_->setCurrentIndex(ItemOf(choices_.openings, index.opening));
  dateEdits_[0]->setText(QString::fromStdString(ZeroPad(index.year, 4)));
  dateEdits_[1]->setText(QString::fromStdString(ZeroPad(index.month, 2)));
  dateEdits_[2]->setText(QString::fromStdString(ZeroPad(index.day, 2)));
  era_->setText(Sj(TypedDateEraLabel(Typed(), context_.warekiDisp)));
  const bool correction = mode_ == GameInfoMode::kCorrection;
  // Outside a correction, or when the stored result is above 8, the result box shows its first
  // item.
  result_->setCurrentIndex(correction && storedResult_ <= 8 ? storedResult_ : 0);
  (changeMoves || !correction ? changeMoves_ : keepMoves_)->setChecked(true);
  // Row labels depend on the handicap index, so they are set after the handicap box is.
  ShowRowLabels();
  ShowResultRow();
}

// Each call rebuilds every list for the current mode. Sub-tournaments are filled for code 0 until
// a tournament is chosen.
void TFormTkInf::FillLists() {
  const bool batch = mode_ == GameInfoMode::kBatch;
  choices_ = MakeGameInfoChoices(*context_.masters, batch);
  for (QComboBox* box : players_) {
    box->setEditable(false);
    Fill(box, choices_.players);
  }
  Fill(tournament_, choices_.tournaments);
  RefillSubTournaments(0);
  Fill(gameNumber_, choices_.gameNumbers);
  Fill(opening_, choices_.openings);
  Fill(result_, choices_.results);
  Fill(handicap_, choices_.handicaps);
}

void TFormTkInf::RefillSubTournaments(int code) {
  subChoices_ = GameInfoSubTournaments(context_.masters->tournaments, code,
                                       mode_ == GameInfoMode::kBatch);
  Fill(subTournament_, subChoices_);
}

// Shows or hides rows and buttons for the mode and database kind: a batch hides the date, handicap
// and rating rows. The time button shows only in a correction of a plus database. It is enabled
// only when the record has moves and an editTimes callback exists.
void TFormTkInf::ShowLayout() {
  const bool batch = mode_ == GameInfoMode::kBatch;
  const bool plusDb = context_.kind == DatabaseKind::kPlus;
  const bool correction = mode_ == GameInfoMode::kCorrection;
  for (int r : {5, 6}) rowLabels_[static_cast<std::size_t>(r)]->setVisible(!batch);
  dateRow_->setVisible(!batch);
  handicap_->setVisible(!batch);
  // The result row of a batch is the sixth row; a new game and an entry have none.
  const bool resultShown = batch || correction;
  rowLabels_[7]->setVisible(resultShown);
  result_->setVisible(resultShown);
  for (std::size_t s = 0; s < 2; ++s) {
    ratingLabels_[s]->setVisible(plusDb && !batch);
    ratings_[s]->setVisible(plusDb && !batch);
  }
  // A handicap belongs to the moves: only a new record chooses it.
  handicap_->setEnabled(mode_ == GameInfoMode::kNewRecord);
  changeMoves_->setEnabled(correction);
  keepMoves_->setEnabled(correction);
  changeMoves_->setVisible(!batch);
  keepMoves_->setVisible(!batch);
  detailBtn_->setVisible(plusDb && !batch);
  timeBtn_->setVisible(plusDb && correction);
  timeBtn_->setEnabled(plus_.moveCount != 0 && context_.editTimes != nullptr);
  timeBtn_->setToolTip(context_.editTimes ? QString()
                                          : QString::fromUtf8(u8"この機能はまだ使えません"));
  adjustSize();
}

// A nonzero player number selects its list item, or item 0 if the number is not in the list. With
// number 0, a plus database shows the stored name as edit text with no item selected. A blank
// name, or any other database, shows item 0.
void TFormTkInf::ShowPlayer(int side, int number, const std::array<char, 14>& name) {
  QComboBox* box = players_[static_cast<std::size_t>(side)];
  if (number != 0) {
    box->setCurrentIndex(ItemOf(choices_.players, number));
    return;
  }
  const std::string text = BufferToText(name);
  if (context_.kind != DatabaseKind::kPlus || Trim(text).empty()) {
    box->setCurrentIndex(0);
    return;
  }
  box->setCurrentIndex(-1);
  box->setEditText(Sj(text));
}

void TFormTkInf::ShowRowLabels() {
  const bool batch = mode_ == GameInfoMode::kBatch;
  const int handicap = batch ? 0 : std::max(handicap_->currentIndex(), 0);
  const std::vector<std::string> labels = GameInfoRowLabels(batch, handicap);
  // In a batch the labels fill rows 0 to 4 and then row 7, the result row. This relies on
  // GameInfoRowLabels giving a batch at most six labels, because the last two entries name no row.
  const std::array<int, 8> rows = batch ? std::array<int, 8>{0, 1, 2, 3, 4, 7, -1, -1}
                                        : std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    rowLabels_[static_cast<std::size_t>(rows[i])]->setText(Sj(labels[i]));
  }
}

// Each call also restores the stored result, so switching between changing and keeping the moves
// brings the result back.
void TFormTkInf::ShowResultRow() {
  if (mode_ != GameInfoMode::kCorrection) return;
  // The result follows the moves while they are to be entered again.
  result_->setEnabled(!changeMoves_->isChecked());
  result_->setCurrentIndex(storedResult_ <= 8 ? storedResult_ : 0);
}

TypedDate TFormTkInf::Typed() const {
  return {dateEdits_[0]->text().toStdString(), dateEdits_[1]->text().toStdString(),
          dateEdits_[2]->text().toStdString()};
}

// The stepped date is written back and then goes through DateChanged, so the era label and the
// plus start date follow a step just as they follow typing.
void TFormTkInf::StepDate(DatePart part, int step) {
  TypedDate date = Typed();
  StepTypedDate(date, part, step, context_.warekiDisp);
  dateEdits_[0]->setText(QString::fromStdString(date.year));
  dateEdits_[1]->setText(QString::fromStdString(date.month));
  dateEdits_[2]->setText(QString::fromStdString(date.day));
  DateChanged();
}

// The plus start date follows the game date only when all of these hold: dateUp is set, the
// database is a plus database, LabelledDate accepts the date and ReadStoredDate can read it.
void TFormTkInf::DateChanged() {
  const TypedDate date = Typed();
  era_->setText(Sj(TypedDateEraLabel(date, context_.warekiDisp)));
  if (!context_.dateUp || context_.kind != DatabaseKind::kPlus) return;
  if (!LabelledDate(date, context_.warekiDisp)) return;
  // The start of play follows the game date; its hour and minute stay.
  const std::optional<CalendarDate> typed = ReadStoredDate(date);
  if (!typed) return;
  plus_.startYear = static_cast<std::uint16_t>(typed->year);
  plus_.startMonthDayHourMinute[0] = static_cast<std::uint8_t>(typed->month);
  plus_.startMonthDayHourMinute[1] = static_cast<std::uint8_t>(typed->day);
}

}  // namespace sorvi
