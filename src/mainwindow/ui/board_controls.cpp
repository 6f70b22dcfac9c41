#include "mainwindow/ui/board_controls.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

#include "mainwindow/board/ui/board_painter.h"
#include "mainwindow/board/ui/board_view.h"

namespace sorvi {

namespace {

// The move list's label sits on the list's background picture, above the list box.
constexpr char kAllMovesLabel[] = "（全表示）";

}  // namespace

OperationButton::OperationButton(int slot, QWidget* parent) : QAbstractButton(parent), slot_(slot) {
  setObjectName(QString("OpeBtn%1").arg(slot, 2, 10, QChar('0')));
  setFocusPolicy(Qt::NoFocus);
}

void OperationButton::SetFaces(QImage normal, QImage pressed) {
  normal_ = std::move(normal);
  pressed_ = std::move(pressed);
  setFixedSize(sizeHint());
  update();
}

QSize OperationButton::sizeHint() const { return normal_.isNull() ? QSize(1, 1) : normal_.size(); }

void OperationButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage& face = isDown() || isChecked() ? pressed_ : normal_;
  if (!face.isNull()) p.drawImage(0, 0, face);
  if (!isEnabled()) p.fillRect(rect(), QColor(0, 0, 0, 70));
}

BoardControls::BoardControls(BoardView& view)
    : QObject(&view),
      view_(view),
      moveList_(new QListWidget(&view)),
      listLabel_(new QLabel(QString::fromUtf8(kAllMovesLabel), &view)) {
  moveList_->setObjectName("KifBox1");
  moveList_->setFrameShape(QFrame::NoFrame);
  moveList_->setStyleSheet(
      "QListWidget { background: white; color: black; }"
      "QListWidget::item:selected { background: aqua; color: black; }");
  listLabel_->setObjectName("ImgKifBoxLabel");
  listLabel_->setStyleSheet("color: white; background: transparent;");
  for (int slot = 1; slot <= kOperationButtons; ++slot) {
    auto* button = new OperationButton(slot, &view);
    connect(button, &QAbstractButton::clicked, this,
            [this, slot] { Q_EMIT operationRequested(slot); });
    buttons_[static_cast<std::size_t>(slot - 1)] = button;
  }
}

void BoardControls::Place(const std::array<int, kOperationButtons>& codes) {
  const WindowLayout& l = view_.Placement();
  const LayoutRect& r = l.moveList;
  const int labelHeight = std::min(l.cellHeight / 2, 24);
  const int margin = 6;
  QFont font(kMinchoFamily);
  font.setPixelSize(std::max(11, l.cellHeight / 4 + 2));
  moveList_->setFont(font);
  moveList_->setGeometry(r.left + margin, r.top + labelHeight + 2, r.width - 2 * margin,
                         r.height - labelHeight - 2 - margin);
  QFont bold(kMinchoFamily);
  bold.setBold(true);
  bold.setPixelSize(labelHeight - 6);
  listLabel_->setFont(bold);
  listLabel_->setGeometry(r.left + margin, r.top + 2, r.width - 2 * margin, labelHeight);
  const BoardArtwork& art = view_.Artwork();
  for (int i = 0; i < kOperationButtons; ++i) {
    OperationButton* button = buttons_[static_cast<std::size_t>(i)];
    const int code = codes[static_cast<std::size_t>(i)];
    button->SetFaces(art.ButtonFace(code, false), art.ButtonFace(code, true));
    button->move(l.buttons[static_cast<std::size_t>(i)].x,
                 l.buttons[static_cast<std::size_t>(i)].y);
  }
}

}  // namespace sorvi
