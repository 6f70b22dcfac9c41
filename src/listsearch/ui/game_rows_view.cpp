/*
 * Shows one page of list rows in a QListWidget whose delegate paints each row itself. SetRows
 * stores each Shift-JIS row twice: as UTF-8 text for Qt's display role, and as the raw bytes under
 * kSjisRole, which paint hands to DrawFixedWidthText. The delegate reads the view's MultiMode and
 * RowHeight on every paint and size query. That is why SetMultiMode repaints the viewport and
 * SetRowHeight lays the items out again after changing them.
 */
#include "listsearch/ui/game_rows_view.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "listsearch/ui/fixed_width_text.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr int kSjisRole = Qt::UserRole;

class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(GameRowsView* view) : QStyledItemDelegate(view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    // A selected row is yellow in multi mode and aqua (0, 255, 255) in single mode; an unselected
    // row is white.
    const QColor background =
        selected ? (view_->MultiMode() ? QColor(Qt::yellow) : QColor(0, 255, 255)) : Qt::white;
    // save and restore keep this row's pen and font from carrying over into the next row's paint.
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    const QByteArray sjis = index.data(kSjisRole).toByteArray();
    DrawFixedWidthText(*painter, option.rect.left(), option.rect.top() + 1,
                       std::string_view(sjis.constData(), static_cast<std::size_t>(sjis.size())),
                       CellWidth(*painter));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Every row is the view's RowHeight tall, which fits setUniformItemSizes in the constructor.
    return {option.rect.width(), view_->RowHeight()};
  }

 private:
  GameRowsView* view_;
};

}  // namespace

GameRowsView::GameRowsView(QWidget* parent) : QListWidget(parent) {
  setObjectName("TaikyokuBox1");
  setItemDelegate(new RowDelegate(this));
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void GameRowsView::SetRows(const std::vector<std::string>& rows) {
  clear();
  for (const std::string& row : rows) {
    auto* item = new QListWidgetItem(QString::fromStdString(SjisToUtf8(row)), this);
    item->setData(kSjisRole, QByteArray(row.data(), static_cast<qsizetype>(row.size())));
  }
}

void GameRowsView::SetRowHeight(int pixels) {
  rowHeight_ = pixels;
  // doItemsLayout queries sizeHint again, so the new height applies at once.
  doItemsLayout();
}

void GameRowsView::SetMultiMode(bool multi) {
  multi_ = multi;
  setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  viewport()->update();
}

}  // namespace sorvi
