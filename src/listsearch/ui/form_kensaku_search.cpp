// Running the search from the dialog, narrowing mode, and the remembered conditions.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "database/file_messages.h"
#include "listsearch/search_scan.h"
#include "listsearch/ui/form_kensaku.h"
#include "listsearch/ui/form_kishi.h"
#include "listsearch/ui/scan_progress.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Item 0 is the "no choice" entry, and it and any out-of-range item give code 0. For example, item
// 3 gives choices[3].code.
int CodeAt(const std::vector<SearchChoice>& choices, int item) {
  return item > 0 && item < static_cast<int>(choices.size())
             ? choices[static_cast<std::size_t>(item)].code
             : 0;
}

// The inverse of CodeAt: code 0 or a code not in the list gives item 0. If codes repeat, the first
// match wins.
int ItemOf(const std::vector<SearchChoice>& choices, int code) {
  if (code == 0) return 0;
  const auto it = std::find_if(choices.begin(), choices.end(),
                               [code](const SearchChoice& c) { return c.code == code; });
  return it == choices.end() ? 0 : static_cast<int>(it - choices.begin());
}

// A remembered index past the current list, for instance after another database is opened, falls
// back to item 0.
void Select(QComboBox* box, int item) {
  box->setCurrentIndex(item >= 0 && item < box->count() ? item : 0);
}

// For example, 5 with width 2 gives "05".
QString Digits(int value, int width) {
  return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

}  // namespace

// After a special search the conditions are cleared and narrowing is forced off. Otherwise the
// last successful conditions are restored. SetNarrowing must come after either path because it
// locks boxes by their current items.
int TFormKensaku::Open(bool narrowing) {
  if (startAfresh_) {
    startAfresh_ = false;
    ClearConditions();
    narrowing = false;
  } else {
    RestoreRemembered();
  }
  SetNarrowing(narrowing);
  busy_->clear();
  // 詳 細 検 索 is offered only for plus databases.
  detailBtn_->setEnabled(context_.state != nullptr && context_.state->kind == DatabaseKind::kPlus);
  return exec();
}

// `topRow` is a reference into the remembered state, so the panel's starting row is kept per side
// between openings. A returned player number not found in players_ selects item 0.
void TFormKensaku::PickPlayer(int side) {
  if (context_.masters == nullptr || context_.remembered == nullptr) return;
  int& topRow = side == 0 ? context_.remembered->pickerTopRow1 : context_.remembered->pickerTopRow2;
  const std::optional<int> number = playerPanel_->Choose(context_.masters->players, topRow);
  if (!number) return;
  QComboBox* box = side == 0 ? player1_ : player2_;
  box->setCurrentIndex(ItemOf(players_, *number));
  box->setFocus();
}

// While narrowing, every box that already has a value is disabled; for example, a tournament at
// item 4 stays fixed.
void TFormKensaku::SetNarrowing(bool on) {
  narrowing_ = on;
  setWindowTitle(QString::fromUtf8(on ? u8"検索条件設定 --- 絞込検索" : u8"検索条件設定"));
  releaseBtn_->setEnabled(on);
  // Conditions already set stay fixed while narrowing; the position stays free.
  for (QComboBox* box :
       {player1_, player2_, tournament_, subTournament_, opening_, result_, handicap_}) {
    box->setEnabled(!on || box->currentIndex() == 0);
  }
  // The mode button stays usable while narrowing only when neither player is set.
  modeBtn_->setEnabled(!on || (player1_->currentIndex() == 0 && player2_->currentIndex() == 0));
  // Each picker follows its box, so a locked player cannot be replaced through the panel.
  picker1_->setEnabled(player1_->isEnabled());
  picker2_->setEnabled(player2_->isEnabled());
}

// Narrowing is switched off first so that every box is enabled again.
void TFormKensaku::ClearConditions() {
  SetNarrowing(false);
  for (QComboBox* box :
       {player1_, player2_, tournament_, opening_, result_, handicap_, positionMode_}) {
    box->setCurrentIndex(0);
  }
  // The sub-tournament box is not in the list above because this rebuilds it for tournament item
  // 0. The position range keeps its item.
  RefillSubTournaments();
  playerMode_ = 1;
  ShowPlayerLabels();
  // Dates reset to 1900/01 through today. Without a clock callback, the end date is 2000/01.
  const auto [year, month] = context_.today ? context_.today() : std::pair{2000, 1};
  fromYear_->setText(QStringLiteral("1900"));
  fromMonth_->setText(QStringLiteral("01"));
  toYear_->setText(Digits(year, 4));
  toMonth_->setText(Digits(month, 2));
}

// Players, result and handicap are restored by item index; tournament, sub-tournament and opening
// by code. The tournament is selected before the refill so that the sub-tournament code is looked
// up in the matching list.
void TFormKensaku::RestoreRemembered() {
  if (context_.remembered == nullptr) return;
  const SearchDialogState& r = *context_.remembered;
  // A stored mode outside 1 to 3 is clamped; for example, 0 becomes 1.
  playerMode_ = std::clamp(r.playerMode, 1, 3);
  Select(player1_, r.player1Item);
  Select(player2_, r.player2Item);
  Select(tournament_, ItemOf(tournaments_, r.tournament));
  RefillSubTournaments();
  Select(subTournament_, ItemOf(subTournaments_, r.subTournament));
  Select(opening_, ItemOf(openings_, r.opening));
  Select(result_, r.resultItem);
  Select(handicap_, r.handicapItem);
  ShowPlayerLabels();
  auto [year, month] = context_.today ? context_.today() : std::pair{2000, 1};
  // A stored end year of 0 means "up to today", so the current month is shown instead.
  if (r.toYear != 0) std::tie(year, month) = std::pair{r.toYear, r.toMonth};
  fromYear_->setText(Digits(r.fromYear, 4));
  fromMonth_->setText(Digits(r.fromMonth, 2));
  toYear_->setText(Digits(year, 4));
  toMonth_->setText(Digits(month, 2));
}

// toInt gives 0 for empty text, so an empty end year is stored as 0 and restored as today's date.
void TFormKensaku::Remember() {
  if (context_.remembered == nullptr) return;
  SearchDialogState& r = *context_.remembered;
  r.playerMode = playerMode_;
  r.player1Item = player1_->currentIndex();
  r.player2Item = player2_->currentIndex();
  r.tournament = CodeAt(tournaments_, tournament_->currentIndex());
  r.subTournament = CodeAt(subTournaments_, subTournament_->currentIndex());
  r.opening = CodeAt(openings_, opening_->currentIndex());
  r.resultItem = result_->currentIndex();
  r.handicapItem = handicap_->currentIndex();
  r.fromYear = fromYear_->text().toInt();
  r.fromMonth = fromMonth_->text().toInt();
  r.toYear = toYear_->text().toInt();
  r.toMonth = toMonth_->text().toInt();
}

// Player codes are looked up in players_, the same vector both player boxes were filled from.
// Player mode 1 to 3 is cast straight to PlayerMode.
SearchConditions TFormKensaku::Conditions() const {
  SearchConditions c;
  c.playerMode = static_cast<PlayerMode>(playerMode_);
  c.player1 = CodeAt(players_, player1_->currentIndex());
  c.player2 = CodeAt(players_, player2_->currentIndex());
  c.tournament = CodeAt(tournaments_, tournament_->currentIndex());
  c.subTournament = CodeAt(subTournaments_, subTournament_->currentIndex());
  c.opening = CodeAt(openings_, opening_->currentIndex());
  c.resultIndex = result_->currentIndex();
  c.handicapIndex = handicap_->currentIndex();
  return c;
}

// Item 0, or a missing board callback, means no position condition. Item 2 also matches the
// reversed position, and any other item matches only the same one.
std::optional<PositionQuery> TFormKensaku::PositionCondition() const {
  if (positionMode_->currentIndex() == 0 || !context_.boardPosition) return std::nullopt;
  PositionQuery query;
  query.target = context_.boardPosition();
  query.match =
      positionMode_->currentIndex() == 2 ? PositionMatch::kAlsoReversed : PositionMatch::kSame;
  query.plyLimit = PositionRangeLimit(positionRange_->currentIndex());
  return query;
}

// kFromYear, and any value not handled above, focuses the from-year field.
QLineEdit* TFormKensaku::FocusOf(DateField field) const {
  switch (field) {
    case DateField::kFromMonth:
      return fromMonth_;
    case DateField::kToYear:
      return toYear_;
    case DateField::kToMonth:
      return toMonth_;
    case DateField::kFromYear:
      break;
  }
  return fromYear_;
}

// The dates are checked first. On an error the warning is shown and focus moves to the offending
// field.
void TFormKensaku::StartSearch() {
  if (context_.state == nullptr || context_.messages == nullptr) return;
  SearchRequest request;
  const std::string texts[] = {fromYear_->text().toStdString(), fromMonth_->text().toStdString(),
                               toYear_->text().toStdString(), toMonth_->text().toStdString()};
  if (const std::optional<DateInputError> error =
          CheckDateInputs({texts[0], texts[1], texts[2], texts[3]}, request.dates)) {
    context_.messages->Show(MessageKind::kWarning, error->message);
    FocusOf(error->focus)->setFocus();
    return;
  }
  request.conditions = Conditions();
  request.position = PositionCondition();

  ScanProgressLabel progress(busy_, context_.progress);
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Narrowing filters the current list, while a full search scans the whole database.
  const std::optional<int> hits = narrowing_ ? NarrowGameList(*context_.state, request, progress)
                                             : SearchDatabase(*context_.state, request, progress);
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  busy_->clear();
  if (!hits) {
    ShowReadError(*context_.messages, Utf8ToSjisLossy(context_.state->idxPath));
    return;
  }
  QApplication::beep();
  context_.messages->Show(MessageKind::kInformation, SearchResultMessage(*hits));
  // With zero hits the dialog stays open, and the previous remembered conditions and list state
  // are kept.
  if (*hits == 0) return;
  Remember();
  wholeDatabase_ = false;
  accept();
}

}  // namespace sorvi
