/*
 * Shows the unpromoted and promoted piece images side by side on white; a left click picks the
 * side, and Choose stores '+' or ' ' and accepts the dialog. The window size and the dividing line
 * rightX_ are chosen from the image width.
 */
#include "mainwindow/ui/form_nari_chk.h"

#include <QMouseEvent>
#include <QPainter>

namespace sorvi {

TFormNariChk::TFormNariChk(const QImage& unpromoted, const QImage& promoted, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      unpromoted_(unpromoted),
      promoted_(promoted) {
  setObjectName("TFormNariChk");
  setWindowTitle(QString::fromUtf8(u8"成/不成 選択"));
  // The window grows with the piece cells of the layout: 120, 140 or 160 pixels wide.
  const int cell = std::max(unpromoted.width(), 1);
  // Example: a 40-pixel cell gives width 140, height 105 and a dividing line at 76.
  const int width = cell <= 34 ? 120 : cell <= 43 ? 140 : 160;
  rightX_ = width == 120 ? 68 : width == 140 ? 76 : 84;
  setFixedSize(width, width * 3 / 4);
}

void TFormNariChk::Choose(char choice) {
  choice_ = choice;
  done(QDialog::Accepted);
}

void TFormNariChk::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int top = (height() - unpromoted_.height()) / 2;
  const int leftX = (rightX_ - unpromoted_.width()) / 2 + 4;
  p.drawImage(leftX, top, unpromoted_);
  p.drawImage(rightX_ + (width() - rightX_ - promoted_.width()) / 2, top, promoted_);
}

void TFormNariChk::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Left button only; any click at or right of the dividing line means promote.
  Choose(event->position().x() >= rightX_ ? '+' : ' ');
}

}  // namespace sorvi
