/*
 * Shows the game record's history slots as a list of Shift-JIS rows under a heading line. Each
 * byte is drawn in one cell half as wide as a full-width space, so columns line up whatever widths
 * the font gives its characters. RecordSwitchRow builds each row, and its raw bytes are kept under
 * kSjisRole for the FixedWidthRows delegate; FixedWidthLine draws the heading the same way. The
 * list is sized to hold the widest line and every slot without scroll bars. OkClick asks
 * ChooseSwitchSlot whether the current row is refused, cancels the dialog, or is chosen.
 */
#include "mainwindow/ui/form_kif_chg.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "listsearch/ui/fixed_width_text.h"
#include "mainwindow/replay/record_switch.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

namespace {

constexpr int kFontPixels = 14;
constexpr int kMargin = 4;
constexpr int kSjisRole = Qt::UserRole;  // the row as Shift-JIS bytes

qreal CellOf(const QFont& font) {
  // Example: if the full-width space is 14 pixels wide, each byte cell is 7 pixels.
  return QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(u8"　")) / 2;
}

int WidthOf(const QFont& font, std::size_t bytes) {
  // Example: 7-pixel cells and 30 bytes give ceil(210) plus two 4-pixel margins, 218 pixels.
  return static_cast<int>(std::ceil(CellOf(font) * static_cast<qreal>(bytes))) + 2 * kMargin;
}

// Header and rows are Shift-JIS columns: every byte one cell, so that the names and
// numbers stand under their headings whatever the font's own widths are.
class FixedWidthLine : public QWidget {
 public:
  FixedWidthLine(std::string sjis, const QFont& font, QWidget* parent)
      : QWidget(parent), sjis_(std::move(sjis)) {
    setFont(font);
    // The tooltip shows the decoded heading, and the widget paints the raw bytes.
    setToolTip(FromSjis(sjis_));
  }
  QSize sizeHint() const override {
    // Two extra pixels of height hold the 1-pixel top offset used in paintEvent.
    return {WidthOf(font(), sjis_.size()), QFontMetrics(font()).height() + 2};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    DrawFixedWidthText(p, kMargin, 1, sjis_, CellWidth(p));
  }

 private:
  std::string sjis_;
};

class FixedWidthRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, p, view);
    const QByteArray sjis = index.data(kSjisRole).toByteArray();
    p->save();
    p->setFont(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    // The pen follows the selection state so the text stays readable on the highlight.
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Centres one font line vertically in the row rectangle.
    const qreal top =
        option.rect.top() + (option.rect.height() - QFontMetricsF(option.font).height()) / 2;
    DrawFixedWidthText(*p, option.rect.left() + kMargin, top,
                       std::string_view(sjis.constData(), static_cast<std::size_t>(sjis.size())),
                       CellWidth(*p));
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto bytes = static_cast<std::size_t>(index.data(kSjisRole).toByteArray().size());
    // Four extra pixels of height match the row height that the constructor uses to size the list.
    return {WidthOf(option.font, bytes), QFontMetrics(option.font).height() + 4};
  }
};

}  // namespace

// kif_ is kept as a reference, so the TKifData must outlive the dialog for OkClick to use it.
TFormKifChg::TFormKifChg(const TKifData& kif, QWidget* parent)
    : QDialog(parent), kif_(kif), list_(new QListWidget(this)) {
  setObjectName("TFormKifChg");
  setWindowTitle(QString::fromUtf8(u8"棋譜切り替え"));
  const QFont fixed = ListFont(kFontPixels);
  const std::string header = kRecordSwitchHeader;
  header_ = new FixedWidthLine(header, fixed, this);
  header_->setObjectName("KifChgHeader");
  list_->setObjectName("KifChgList");
  list_->setFont(fixed);
  list_->setItemDelegate(new FixedWidthRows(list_));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The width starts from the heading so that a heading wider than every row still fits.
  std::size_t widest = header.size();
  for (int i = 0; i < kHistorySlots; ++i) {
    const std::string row = RecordSwitchRow(i, kif.slots[static_cast<std::size_t>(i)]);
    // The item text is the decoded row for the list's own use; the painting reads the Shift-JIS
    // bytes stored under kSjisRole.
    auto* item = new QListWidgetItem(FromSjis(row), list_);
    item->setData(kSjisRole, QByteArray(row.data(), static_cast<qsizetype>(row.size())));
    widest = std::max(widest, row.size());
  }
  // Wide enough for the header and every row, high enough for the five slots.
  const int frame = 2 * list_->frameWidth();
  list_->setFixedWidth(WidthOf(fixed, widest) + frame);
  list_->setFixedHeight(kHistorySlots * (QFontMetrics(fixed).height() + 4) + frame);
  // The current slot starts selected.
  list_->setCurrentRow(kif.currentSlot);
  auto* ok = new QPushButton(QString::fromUtf8("OK"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormKifChg::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double click makes its row current first, so OkClick acts on the clicked slot.
  connect(list_, &QListWidget::itemDoubleClicked, this, &TFormKifChg::OkClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header_);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // The dialog takes the fixed size of its contents and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormKifChg::OkClick() {
  // chosen_ stays -1 unless a switch is accepted. A refused row beeps, is counted in beeps_, and
  // leaves the dialog open on the same selection.
  const int row = list_->currentRow();
  switch (ChooseSwitchSlot(kif_, row)) {
    case SwitchChoice::kRefuse:
      ++beeps_;
      QApplication::beep();
      return;
    case SwitchChoice::kCancel:
      reject();
      return;
    case SwitchChoice::kSwitch:
      chosen_ = row;
      accept();
      return;
  }
}

}  // namespace sorvi
