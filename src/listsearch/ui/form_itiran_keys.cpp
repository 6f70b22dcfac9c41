// Keys, the mouse wheel and header clicks. The window sees the list's keys first.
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

bool Has(const QKeyEvent* key, Qt::KeyboardModifiers wanted) {
  const Qt::KeyboardModifiers held =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return held == wanted;
}

}  // namespace

bool TFormItiran::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rows_ && event->type() == QEvent::KeyPress) {
    return HandleKey(static_cast<QKeyEvent*>(event));
  }
  if (watched == rows_->viewport() && event->type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (delta != 0) scrollBar_->setValue(scrollBar_->value() + (delta < 0 ? 1 : -1));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TFormItiran::HandleKey(QKeyEvent* key) {
  const int row = HighlightedRow();
  const int lastRow = rows_->count() - 1;
  const int page = scrollBar_->value();
  const bool controlAltShift = Has(key, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  switch (key->key()) {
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
      if (Has(key, Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_Down) {
        MoveHighlightedGame(+1);
        return true;
      }
      if (row == lastRow && page < scrollBar_->maximum()) {
        scrollBar_->setValue(page + 1);
        return true;
      }
      return key->key() == Qt::Key_Right;  // no sideways movement in the list
    case Qt::Key_Up:
    case Qt::Key_Left:
      if (Has(key, Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_Up) {
        MoveHighlightedGame(-1);
        return true;
      }
      if (row == 0 && page > 0) {
        pageStart_ = PageStartOfPage(page - 1);
        ShowPage(kListPageSize - 1);
        return true;
      }
      return key->key() == Qt::Key_Left;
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
      if (controlAltShift) {
        WriteIchiranFile();
        return true;
      }
      return false;
    default:
      return false;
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
