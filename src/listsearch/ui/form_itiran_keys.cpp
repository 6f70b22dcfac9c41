// Keys, the mouse wheel and header clicks. While it is shown the window watches the
// application's events, so that its keys work whichever control has the focus and the
// wheel pages wherever it is turned over the window.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>

#include "listsearch/list_paging.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/game_rows_view.h"

namespace sorvi {

namespace {

constexpr int kTournamentSection = 2;
constexpr int kDateSection = 4;
constexpr int kResultSection = 5;
constexpr int kInfoSection = 7;

constexpr int kWheelNotch = 120;

bool Has(const QKeyEvent& key, Qt::KeyboardModifiers wanted) {
  const Qt::KeyboardModifiers held =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return held == wanted;
}

}  // namespace

bool TFormItiran::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::Wheel)
    return QDialog::eventFilter(watched, event);
  // Only this window's own controls: not its pop-up menu or the message boxes it raises,
  // which are windows of their own.
  const auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this ||
      QApplication::activePopupWidget() != nullptr) {
    return QDialog::eventFilter(watched, event);
  }
  if (type == QEvent::KeyPress) return HandleKey(*static_cast<QKeyEvent*>(event));
  if (!isActiveWindow()) return false;
  TurnWheel(*static_cast<QWheelEvent*>(event));
  return true;
}

void TFormItiran::showEvent(QShowEvent* event) {
  wheelTurn_ = 0;
  QApplication::instance()->installEventFilter(this);
  QDialog::showEvent(event);
}

void TFormItiran::hideEvent(QHideEvent* event) {
  QApplication::instance()->removeEventFilter(this);
  QDialog::hideEvent(event);
}

void TFormItiran::TurnWheel(const QWheelEvent& wheel) {
  // A notch is 120; fine-grained wheels and touch pads add up to a notch per page.
  wheelTurn_ += wheel.angleDelta().y();
  while (wheelTurn_ <= -kWheelNotch) {
    wheelTurn_ += kWheelNotch;
    scrollBar_->setValue(scrollBar_->value() + 1);
  }
  while (wheelTurn_ >= kWheelNotch) {
    wheelTurn_ -= kWheelNotch;
    scrollBar_->setValue(scrollBar_->value() - 1);
  }
}

// Called again for each parent the key travels to, so keys it does not take must leave
// everything as it was.
bool TFormItiran::HandleKey(const QKeyEvent& key) {
  const int page = scrollBar_->value();
  const bool controlShift = Has(key, Qt::ControlModifier | Qt::ShiftModifier);
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OpenHighlightedGame();
      return true;
    case Qt::Key_PageUp:
      scrollBar_->setValue(page - 1);
      return true;
    case Qt::Key_PageDown:
      scrollBar_->setValue(page + 1);
      return true;
    case Qt::Key_Home:
      scrollBar_->setValue(0);
      return true;
    case Qt::Key_End:
      scrollBar_->setValue(scrollBar_->maximum());
      return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
      if (controlShift && key.key() == Qt::Key_Down) {
        MoveHighlightedGame(+1);
      } else {
        StepHighlight(+1);
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
      if (controlShift && key.key() == Qt::Key_Up) {
        MoveHighlightedGame(-1);
      } else {
        StepHighlight(-1);
      }
      return true;
    case Qt::Key_D:
      if (Has(key, Qt::ControlModifier | Qt::AltModifier)) {
        DeleteGames(false);
        return true;
      }
      if (Has(key, Qt::AltModifier)) {
        DeleteGames(true);
        return true;
      }
      return false;
    case Qt::Key_M:
      SetMode(MultiMode() ? SelectionMode::kSingle : SelectionMode::kMulti);
      return true;
    case Qt::Key_T:
      if (Has(key, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        WriteIchiranFile();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// One row down or up; past the page's edge the next page (first row) or the previous
// page (last row).
void TFormItiran::StepHighlight(int step) {
  const int row = HighlightedRow();
  if (row < 0) return;
  const int page = scrollBar_->value();
  if (step > 0 && row == rows_->count() - 1) {
    if (page < scrollBar_->maximum()) scrollBar_->setValue(page + 1);
  } else if (step < 0 && row == 0) {
    if (page > 0) {
      pageStart_ = PageStartOfPage(page - 1);
      ShowPage(kListPageSize - 1);
    }
  } else {
    Highlight(row + step);
  }
}

void TFormItiran::HeaderClicked(int section) {
  QStandardItem* item = headerModel_->horizontalHeaderItem(section);
  if (section == kDateSection && context_.westernDates != nullptr) {
    *context_.westernDates = !*context_.westernDates;
  } else if (section == kResultSection && context_.resultWords != nullptr) {
    *context_.resultWords = !*context_.resultWords;
  } else if (section == kInfoSection && context_.state->kind == DatabaseKind::kPlus) {
    ratingInfo_ = !ratingInfo_;  // ShowPage names the section after what it shows
  } else if (section == kTournamentSection) {
    tournamentDetail_ = !tournamentDetail_;
    item->setText(QString::fromUtf8(tournamentDetail_ ? u8"棋戦名詳細" : u8"棋戦名"));
  } else {
    return;
  }
  ShowPage(std::max(HighlightedRow(), 0));
}

}  // namespace sorvi
