// The detailed game information dialog at work: its texts, the input rules of its
// edits, the label fill-ins, the record keeper list and OK.
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "listsearch/typed_date.h"
#include "listsearch/ui/form_kiroku.h"
#include "listsearch/ui/form_tk_inf2.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Where the record keeper list opens, from the dialog's top left.
constexpr QPoint kKeeperListOffset{332, 10};

// Shift JIS record text is shown by converting it to UTF-8 first, and typed text goes back the
// same way, so every field passes through these two helpers.
QString FromSjis(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string ToSjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

std::string Typed(const QLineEdit* edit) { return ToSjis(edit->text()); }

// Rewrites an edit only when the converted text differs. ShowTexts puts every field back after a
// label fill-in, so fields whose value did not change keep their cursor position.
void Put(QLineEdit* edit, const std::string& sjis) {
  const QString text = FromSjis(sjis);
  if (edit->text() != text) edit->setText(text);
}

// Half-width spaces and control codes off both ends; a full-width space stays.
QString Trimmed(const QString& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first].unicode() <= 0x20) ++first;
  while (last > first && text[last - 1].unicode() <= 0x20) --last;
  return text.mid(first, last - first);
}

}  // namespace

// Falls back to silent_ when the opener passed no message channel, so warnings still have a target
// and nothing needs a null check.
UserMessages& TFormTkInf2::Messages() {
  return context_.messages != nullptr ? *context_.messages : silent_;
}

// The record is edited in edited_, and `plus` is assigned only after exec() returns Accepted. Both
// rank boxes are cleared and refilled from the program folder's list on each call, so a reused
// dialog never keeps old items. Texts are shown before adjustSize() and the move, so the centring
// uses the final size.
bool TFormTkInf2::Edit(const IndexRecord& shown, PlusIndexRecord& plus,
                       const DetailInfoContext& context) {
  context_ = context;
  shown_ = shown;
  edited_ = plus;
  const std::vector<std::string> choices = DetailRankChoices(context_.programFolder, Messages());
  for (QComboBox* rank : ranks_) {
    rank->clear();
    for (const std::string& choice : choices) rank->addItem(FromSjis(choice));
  }
  ShowTexts(MakeDetailInfoTexts(plus, shown, choices));
  keeperButton_->setVisible(HasRecordKeeperList(context_.programFolder));
  adjustSize();
  if (QWidget* over = parentWidget()) {
    move(over->window()->frameGeometry().center() - rect().center());
  }
  ranks_[0]->setFocus();
  if (exec() != QDialog::Accepted) return false;
  plus = edited_;
  return true;
}

// StoreDetailInfo checks the texts and writes them into edited_. On an error the dialog stays
// open: the warning is shown and the focus goes to the field the error names.
void TFormTkInf2::Confirm() {
  if (const std::optional<DetailInfoError> error = StoreDetailInfo(Texts(), edited_)) {
    Messages().Show(MessageKind::kWarning, error->message);
    FieldWidget(error->focus)->setFocus();
    return;
  }
  accept();
}

// Nothing happens when RecordKeeperChoices gives no list. A chosen line is trimmed, and a blank
// one leaves the keeper edit as it was, though that edit still takes the focus.
void TFormTkInf2::PickRecordKeeper() {
  std::optional<std::vector<std::string>> lines =
      RecordKeeperChoices(context_.programFolder, Messages());
  if (!lines) return;
  TFormKiroku list(this);
  list.SetLines(std::move(*lines));
  list.move(pos() + kKeeperListOffset);
  if (const std::optional<std::string> line = list.Choose()) {
    const std::string keeper = Trim(*line);
    if (!keeper.empty()) Put(keeper_, keeper);
    keeper_->setFocus();
  }
}

// A double-click on one of the fill-in labels rebuilds the texts with FillFromLabel from the first
// dialog's choices, and is consumed by returning true. Every other event still reaches
// QDialog::eventFilter.
bool TFormTkInf2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (std::size_t k = 0; k < labels_.size(); ++k) {
      if (labels_[k] != watched) continue;
      DetailInfoTexts texts = Texts();
      FillFromLabel(static_cast<DetailLabel>(k), shown_, texts);
      ShowTexts(texts);
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    // Only a move to another control of this dialog counts as leaving the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (auto* widget = qobject_cast<QWidget*>(watched)) Leave(widget);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Runs the input rules for the control that lost the focus: cutting to length, copying the sente
// allowance to gote, and trimming. For example, a record keeper typed as "  abc " becomes "abc"
// when the user tabs on.
void TFormTkInf2::Leave(QWidget* widget) {
  for (const auto& [edit, length] : cutOnLeave_) {
    if (edit == widget && edit->text().size() > length) edit->setText(edit->text().left(length));
  }
  // CopyAllowanceToGote gets the sente text and may change the gote text. Put then writes the gote
  // edit only if its text changed.
  const auto copyToGote = [](const QLineEdit* sente, QLineEdit* gote) {
    std::string goteText = Typed(gote);
    CopyAllowanceToGote(Typed(sente), goteText);
    Put(gote, goteText);
  };
  if (widget == sente_.hours) copyToGote(sente_.hours, gote_.hours);
  if (widget == sente_.minutes) copyToGote(sente_.minutes, gote_.minutes);
  for (QLineEdit* text : {detail_, venue_, keeper_, remarks_}) {
    if (widget == text && Trimmed(text->text()) != text->text()) {
      text->setText(Trimmed(text->text()));
    }
  }
  // A focus-out can arrive from the combo's own line edit as well as from the combo, so both count
  // as leaving the rank.
  for (QComboBox* rank : ranks_) {
    if ((widget == rank || widget == rank->lineEdit()) &&
        Trimmed(rank->currentText()) != rank->currentText()) {
      rank->setEditText(Trimmed(rank->currentText()));
    }
  }
}

void TFormTkInf2::ShowEra(const DateTimeRow& row) {
  const TypedDate date{Typed(row.year), Typed(row.month), Typed(row.day)};
  row.era->setText(FromSjis(TypedDateEraLabel(date, context_.warekiDisp, true)));
}

// Collects every control into one Shift JIS text set. Ranks are read from currentText, so a rank
// typed outside the list is kept as typed.
DetailInfoTexts TFormTkInf2::Texts() const {
  DetailInfoTexts t;
  t.senteRank = ToSjis(ranks_[0]->currentText());
  t.goteRank = ToSjis(ranks_[1]->currentText());
  t.tournamentDetail = Typed(detail_);
  t.venue = Typed(venue_);
  const auto dateTime = [](const DateTimeRow& row) {
    return DetailDateTime{Typed(row.year), Typed(row.month), Typed(row.day), Typed(row.hour),
                          Typed(row.minute)};
  };
  t.start = dateTime(start_);
  t.end = dateTime(end_);
  const auto breakTimes = [](const BreakRow& row) {
    return DetailBreak{Typed(row.fromHour), Typed(row.fromMinute), Typed(row.toHour),
                       Typed(row.toMinute)};
  };
  t.lunch = breakTimes(lunch_);
  t.dinner = breakTimes(dinner_);
  t.sente = {Typed(sente_.hours), Typed(sente_.minutes)};
  t.gote = {Typed(gote_.hours), Typed(gote_.minutes)};
  t.recordKeeper = Typed(keeper_);
  t.remarks = Typed(remarks_);
  t.senteName = Typed(names_[0]);
  t.goteName = Typed(names_[1]);
  return t;
}

// A rank that matches a list item selects that item. Any other rank is shown as edit text, so a
// rank stored in the record but missing from the program's list still shows.
void TFormTkInf2::ShowTexts(const DetailInfoTexts& t) {
  const std::string* const rankTexts[2] = {&t.senteRank, &t.goteRank};
  for (std::size_t side = 0; side < 2; ++side) {
    const QString text = FromSjis(*rankTexts[side]);
    const int item = ranks_[side]->findText(text);
    if (item >= 0) {
      ranks_[side]->setCurrentIndex(item);
    } else {
      ranks_[side]->setEditText(text);
    }
  }
  Put(names_[0], t.senteName);
  Put(names_[1], t.goteName);
  Put(detail_, t.tournamentDetail);
  Put(venue_, t.venue);
  const auto dateTime = [](const DateTimeRow& row, const DetailDateTime& d) {
    Put(row.year, d.year);
    Put(row.month, d.month);
    Put(row.day, d.day);
    Put(row.hour, d.hour);
    Put(row.minute, d.minute);
  };
  dateTime(start_, t.start);
  dateTime(end_, t.end);
  const auto breakTimes = [](const BreakRow& row, const DetailBreak& b) {
    Put(row.fromHour, b.fromHour);
    Put(row.fromMinute, b.fromMinute);
    Put(row.toHour, b.toHour);
    Put(row.toMinute, b.toMinute);
  };
  breakTimes(lunch_, t.lunch);
  breakTimes(dinner_, t.dinner);
  Put(sente_.hours, t.sente.hours);
  Put(sente_.minutes, t.sente.minutes);
  Put(gote_.hours, t.gote.hours);
  Put(gote_.minutes, t.gote.minutes);
  Put(keeper_, t.recordKeeper);
  Put(remarks_, t.remarks);
  // The era labels follow their edits, but the setting may have changed since.
  ShowEra(start_);
  ShowEra(end_);
}

// Maps a field named in an error to the widget that gets the focus. Date rows map to their year
// edit and break rows to their from-hour edit.
QWidget* TFormTkInf2::FieldWidget(DetailInfoField field) const {
  switch (field) {
    case DetailInfoField::kSenteRank:
      return ranks_[0];
    case DetailInfoField::kGoteRank:
      return ranks_[1];
    case DetailInfoField::kTournamentDetail:
      return detail_;
    case DetailInfoField::kVenue:
      return venue_;
    case DetailInfoField::kRecordKeeper:
      return keeper_;
    case DetailInfoField::kRemarks:
      return remarks_;
    case DetailInfoField::kStartYear:
      return start_.year;
    case DetailInfoField::kEndYear:
      return end_.year;
    case DetailInfoField::kLunchFromHour:
      return lunch_.fromHour;
    case DetailInfoField::kDinnerFromHour:
      return dinner_.fromHour;
    case DetailInfoField::kSenteHours:
      return sente_.hours;
    case DetailInfoField::kSenteMinutes:
      return sente_.minutes;
    case DetailInfoField::kGoteHours:
      return gote_.hours;
    case DetailInfoField::kGoteMinutes:
      return gote_.minutes;
  }
  // Reached only for a value outside the listed cases; the first rank box then takes the focus.
  return ranks_[0];
}

}  // namespace sorvi
