/*
 * Builds and places the widgets laid over the board view: a move list, its clickable label and one
 * OperationButton per slot, all children of the view. The buttons' own mouse handlers report only
 * down and up. BoardControls turns those reports, and clicks made by the program, into buttonDown
 * and buttonUp signals that carry the slot number. Which face a button shows is set from outside
 * through ShowFaces. Place needs the view's layout, scale and artwork to be ready, and it loads
 * every face. ShowFaces later reloads a face only where a slot's code changed, and sets each
 * button's pressed state.
 */
#include "mainwindow/ui/board_controls.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "mainwindow/board/ui/board_painter.h"
#include "mainwindow/board/ui/board_view.h"

namespace sorvi {

namespace {

// The move list's label sits on the list's background picture, above the list box.
constexpr char8_t kAllMovesLabel[] = u8"（全表示）";
constexpr char8_t kListLabelHint[] = u8"棋譜表示切り替え";

}  // namespace

OperationButton::OperationButton(int slot, QWidget* parent) : QAbstractButton(parent), slot_(slot) {
  // Slot 3 gets the name "OpeBtn03": the number is written in base 10, two characters wide, padded
  // with '0'.
  setObjectName(QString("OpeBtn%1").arg(slot, 2, 10, QChar('0')));
  // With NoFocus, clicking a button does not take the keyboard focus away from the widget that has
  // it.
  setFocusPolicy(Qt::NoFocus);
}

void OperationButton::SetFaces(QImage normal, QImage pressed) {
  normal_ = std::move(normal);
  pressedFace_ = std::move(pressed);
  // The fixed size follows the normal face, so loading faces of another size resizes the button.
  setFixedSize(sizeHint());
  update();
}

void OperationButton::SetPressed(bool pressed) {
  // Setting the same state again does not repaint.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  update();
}

QSize OperationButton::sizeHint() const {
  // Without a face the button reports 1x1 rather than an empty size. deviceIndependentSize divides
  // by the image's pixel ratio, so an 80x40 image at ratio 2 gives 40x20.
  return normal_.isNull() ? QSize(1, 1) : normal_.deviceIndependentSize().toSize();
}

void OperationButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The face follows pressed_, which only SetPressed changes. The mouse handlers below emit
  // signals and never change the face.
  const QImage& face = pressed_ ? pressedFace_ : normal_;
  if (face.isNull()) return;
  if (isEnabled()) {
    p.drawImage(0, 0, face);
    return;
  }
  // A command not available now: its face greyed and faded.
  p.drawImage(0, 0, face.convertToFormat(QImage::Format_Grayscale8));
  // Over the grey copy of the face goes a white wash at alpha 110 of 255, which lightens it.
  p.fillRect(rect(), QColor(255, 255, 255, 110));
}

// The base handler is not called, so a mouse press never puts QAbstractButton into its down state
// and a mouse click never emits clicked.
void OperationButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Q_EMIT mouseDown();
}

void OperationButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // inside is false when the press was dragged off the button before release, so the window can
  // drop that press.
  Q_EMIT mouseUp(rect().contains(event->position().toPoint()));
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
  listLabel_->setToolTip(QString::fromUtf8(kListLabelHint));
  // Clicks on the label are caught in eventFilter below, so no QLabel subclass is needed.
  listLabel_->installEventFilter(this);
  for (int slot = 1; slot <= kOperationButtons; ++slot) {
    auto* button = new OperationButton(slot, &view);
    connect(button, &OperationButton::mouseDown, this, [this, slot] { Q_EMIT buttonDown(slot); });
    connect(button, &OperationButton::mouseUp, this,
            [this, slot](bool inside) { Q_EMIT buttonUp(slot, inside); });
    // A click made by the program is reported as a down followed by an up inside, the same pair a
    // real mouse click gives.
    connect(button, &QAbstractButton::clicked, this, [this, slot] {
      Q_EMIT buttonDown(slot);
      Q_EMIT buttonUp(slot, true);
    });
    // Slots are numbered from 1, while buttons_ is indexed from 0.
    buttons_[static_cast<std::size_t>(slot - 1)] = button;
  }
}

bool BoardControls::eventFilter(QObject* watched, QEvent* event) {
  // Neither the mouse button nor the release position is checked: any mouse release delivered to
  // the label emits the signal, and the event is consumed.
  if (watched == listLabel_ && event->type() == QEvent::MouseButtonRelease) {
    Q_EMIT listLabelClicked();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void BoardControls::SetListLabel(const QString& text) { listLabel_->setText(text); }

void BoardControls::Place(const ButtonCodes& codes) {
  const WindowLayout& l = view_.Placement();
  const double scale = view_.Scale().factor;  // fitted to the window, the view is scaled
  const LayoutRect& r = l.moveList;
  // For cellHeight 40, labelHeight is min(20, 24) = 20. For cellHeight 60 it is capped at 24.
  const int labelHeight = std::min(l.cellHeight / 2, 24);
  const int margin = 6;
  QFont font(kMinchoFamily);
  // With cellHeight 40 at scale 1.5: 40/4+2 = 12, which beats the floor of 11, and 12*1.5 gives 18
  // px. With cellHeight 20 at scale 0.5: the floor 11 gives 5.5, which rounds to 6 and is raised
  // to 8.
  font.setPixelSize(std::max(8, qRound(std::max(11, l.cellHeight / 4 + 2) * scale)));
  moveList_->setFont(font);
  // The rectangle is in layout units and ToView maps it onto the scaled view. The list sits 2
  // units below the label, with the margin on the left, right and bottom.
  moveList_->setGeometry(view_.ToView(LayoutRect{r.left + margin, r.top + labelHeight + 2,
                                                 r.width - 2 * margin,
                                                 r.height - labelHeight - 2 - margin}));
  QFont bold(kMinchoFamily);
  bold.setBold(true);
  // With labelHeight 20 at scale 1.5, the bold font is (20-6)*1.5 = 21 px.
  bold.setPixelSize(std::max(6, qRound((labelHeight - 6) * scale)));
  listLabel_->setFont(bold);
  listLabel_->setGeometry(
      view_.ToView(LayoutRect{r.left + margin, r.top + 2, r.width - 2 * margin, labelHeight}));
  // codes_ records which faces are loaded, so ShowFaces can skip the slots whose code is
  // unchanged.
  codes_ = codes;
  for (int i = 0; i < kOperationButtons; ++i) {
    OperationButton* button = buttons_[static_cast<std::size_t>(i)];
    const int code = codes[static_cast<std::size_t>(i)];
    button->SetFaces(view_.ButtonFace(code, false), view_.ButtonFace(code, true));
    button->move(view_.ToView(l.buttons[static_cast<std::size_t>(i)]));
  }
}

void BoardControls::ShowFaces(const ButtonCodes& codes,
                              const std::array<bool, kOperationButtons>& pressed) {
  for (int i = 0; i < kOperationButtons; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A face is reloaded only when its code changed. Reloading would fetch the images again and
    // reset the fixed size on every state change.
    if (codes[at] != codes_[at]) {
      buttons_[at]->SetFaces(view_.ButtonFace(codes[at], false),
                             view_.ButtonFace(codes[at], true));
    }
    buttons_[at]->SetPressed(pressed[at]);
  }
  codes_ = codes;
}

}  // namespace sorvi
