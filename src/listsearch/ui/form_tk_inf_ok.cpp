// OK, the detailed and time dialogs, and the player choice panel.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "listsearch/search_conditions.h"
#include "listsearch/ui/form_kishi.h"
#include "listsearch/ui/form_tk_inf.h"
#include "listsearch/ui/form_tk_inf2.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

// A rejected dialog returns kCancelled. Any other result is the code TakeOk passed to done(),
// either kOk or kOkChangeMoves.
int TFormTkInf::Run() {
  if (parentWidget() != nullptr) {
    move(parentWidget()->window()->geometry().center() - rect().center());
  }
  const int result = exec();
  return result == QDialog::Rejected ? kCancelled : result;
}

// Item 0, no item (-1), or an index beyond `choices` all give code 0.
int TFormTkInf::ChosenCode(QComboBox* box, const std::vector<SearchChoice>& choices) const {
  const int item = box->currentIndex();
  return item > 0 && item < static_cast<int>(choices.size())
             ? choices[static_cast<std::size_t>(item)].code
             : 0;
}

// The chosen item's number; a typed text that is not an item's chooses nothing.
int TFormTkInf::ChosenPlayer(int side) const {
  // An editable box may hold typed text, so its item is found by an exact text match. Text that
  // matches no item, or matches only item 0, gives 0.
  QComboBox* box = players_[static_cast<std::size_t>(side)];
  if (box->isEditable()) {
    const int item = box->findText(box->currentText(), Qt::MatchExactly);
    return item > 0 ? choices_.players[static_cast<std::size_t>(item)].code : 0;
  }
  return ChosenCode(box, choices_.players);
}

std::string TFormTkInf::PlayerText(int side) const {
  return Utf8ToSjisLossy(players_[static_cast<std::size_t>(side)]->currentText().toStdString());
}

// Only editable boxes are checked. The typed name is trimmed and written back before the fit test,
// so a rejected name stays visible in its trimmed form.
bool TFormTkInf::CheckTypedName(int side) {
  QComboBox* box = players_[static_cast<std::size_t>(side)];
  if (!box->isEditable() || checkingName_) return true;
  const std::string text = Trim(PlayerText(side));
  box->setEditText(QString::fromStdString(SjisToUtf8(text)));
  if (TypedNameFits(text)) return true;
  checkingName_ = true;  // the message box takes the focus away again
  context_.messages->Show(MessageKind::kWarning, kNameTooLongMessage);
  checkingName_ = false;
  box->setFocus();
  return false;
}

void TFormTkInf::TakeOk() {
  const bool taken = mode_ == GameInfoMode::kBatch ? TakeBatch() : TakeSingleGame();
  if (!taken) return;
  if (mode_ == GameInfoMode::kBatch) {
    done(kOk);
    return;
  }
  done(changeMoves_->isChecked() ? kOkChangeMoves : kOk);
}

// The player names are checked first and the date second. A bad date puts the focus on the month
// edit. The result is stored only in a correction; every other mode stores 0.
bool TFormTkInf::TakeSingleGame() {
  if (!CheckTypedName(0) || !CheckTypedName(1)) return false;
  const std::optional<CalendarDate> date = ReadStoredDate(Typed());
  if (!date) {
    context_.messages->Show(MessageKind::kWarning, kBadGameDateMessage);
    dateEdits_[1]->setFocus();
    return false;
  }
  const PlayerTable& table = context_.masters->players;
  index_.sentePlayer = static_cast<std::uint16_t>(
      ResolvePlayerField(table, ChosenPlayer(0), PlayerText(0), plus_.senteName));
  index_.gotePlayer = static_cast<std::uint16_t>(
      ResolvePlayerField(table, ChosenPlayer(1), PlayerText(1), plus_.goteName));
  index_.handicap = static_cast<std::uint16_t>(std::max(handicap_->currentIndex(), 0));
  index_.tournament = static_cast<std::uint16_t>(ChosenCode(tournament_, choices_.tournaments));
  index_.subTournament = static_cast<std::uint16_t>(ChosenCode(subTournament_, subChoices_));
  index_.gameInMatch = static_cast<std::uint16_t>(ChosenCode(gameNumber_, choices_.gameNumbers));
  index_.opening = static_cast<std::uint16_t>(ChosenCode(opening_, choices_.openings));
  index_.year = static_cast<std::uint16_t>(date->year);
  index_.month = static_cast<std::uint16_t>(date->month);
  index_.day = static_cast<std::uint16_t>(date->day);
  index_.result = static_cast<std::uint16_t>(
      mode_ == GameInfoMode::kCorrection ? ChosenCode(result_, choices_.results) : 0);
  // toUInt gives 0 for an empty edit or text that is not a number, so a blank rating is stored as
  // 0.
  plus_.senteRating = static_cast<std::uint16_t>(ratings_[0]->text().toUInt());
  plus_.goteRating = static_cast<std::uint16_t>(ratings_[1]->text().toUInt());
  return true;
}

// Players are read by item alone, since FillLists left the boxes non-editable and a batch never
// makes them editable. If the user cancels the confirmation, the result is false and the dialog
// stays open.
bool TFormTkInf::TakeBatch() {
  batch_ = BatchChangeRecord{};
  batch_.sentePlayer = static_cast<std::uint16_t>(ChosenCode(players_[0], choices_.players));
  batch_.gotePlayer = static_cast<std::uint16_t>(ChosenCode(players_[1], choices_.players));
  batch_.tournament = static_cast<std::uint16_t>(ChosenCode(tournament_, choices_.tournaments));
  batch_.subTournament = static_cast<std::uint16_t>(ChosenCode(subTournament_, subChoices_));
  batch_.gameInMatch = static_cast<std::uint16_t>(ChosenCode(gameNumber_, choices_.gameNumbers));
  batch_.opening = static_cast<std::uint16_t>(ChosenCode(opening_, choices_.openings));
  batch_.result = static_cast<std::uint16_t>(ChosenCode(result_, choices_.results));
  return context_.messages->Confirm(kBatchChangeQuestion, ConfirmButtons::kYesCancel);
}

// When the context supplies an editDetails callback, it replaces the detailed dialog.
bool TFormTkInf::EditDetails(const IndexRecord& shown, PlusIndexRecord& plus) {
  if (context_.editDetails) return context_.editDetails(shown, plus);
  TFormTkInf2 details(parentWidget());
  return details.Edit(shown, plus, {context_.programFolder, context_.warekiDisp, context_.messages});
}

// All three date parts must read as numbers before the detailed dialog opens. The dialog is handed
// the tournament, sub-tournament and date currently shown, even if they are not yet taken by OK.
// It edits a copy, which replaces plus_ only on OK.
void TFormTkInf::OpenDetails() {
  const TypedDate typed = Typed();
  const std::optional<int> year = DateFieldNumber(typed.year);
  const std::optional<int> month = DateFieldNumber(typed.month);
  const std::optional<int> day = DateFieldNumber(typed.day);
  if (!year || !month || !day) {
    context_.messages->Show(MessageKind::kWarning, kBadGameDateMessage);
    return;
  }
  IndexRecord shown = index_;
  shown.tournament = static_cast<std::uint16_t>(ChosenCode(tournament_, choices_.tournaments));
  shown.subTournament = static_cast<std::uint16_t>(ChosenCode(subTournament_, subChoices_));
  shown.year = static_cast<std::uint16_t>(*year);
  shown.month = static_cast<std::uint16_t>(*month);
  shown.day = static_cast<std::uint16_t>(*day);
  PlusIndexRecord handed = plus_;
  PrepareDetailHandOver(PlayerText(0), PlayerText(1), context_.masters->tournaments,
                        shown.tournament, handed);
  // The detailed dialog opens over this one: hiding a dialog would end its exec().
  if (EditDetails(shown, handed)) plus_ = handed;
}

// Only the ending time and time mode are taken back from the time editor.
void TFormTkInf::OpenTimes() {
  if (!context_.editTimes) return;
  PlusIndexRecord timed = plus_;
  if (context_.editTimes(recordNumber_, timed)) {
    plus_.endingTime = timed.endingTime;
    plus_.timeMode = timed.timeMode;
  }
}

// When the context gives a top-row variable for the side, the panel's scroll position is
// remembered between openings. Otherwise a local scratch value is used and the position is lost. A
// number missing from the list selects item 0.
void TFormTkInf::PickPlayer(int side) {
  int scratch = 0;
  int* remembered = side == 0 ? context_.senteTopRow : context_.goteTopRow;
  int& topRow = remembered != nullptr ? *remembered : scratch;
  const std::optional<int> number = playerPanel_->Choose(context_.masters->players, topRow);
  if (!number) return;
  QComboBox* box = players_[static_cast<std::size_t>(side)];
  int item = 0;
  for (std::size_t i = 1; i < choices_.players.size(); ++i) {
    if (choices_.players[i].code == *number) item = static_cast<int>(i);
  }
  box->setCurrentIndex(item);
  box->setFocus();
}

}  // namespace sorvi
