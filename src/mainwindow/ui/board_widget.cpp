/*
 * Paints a shogi position: a background, a board sized to the widget, the grid, four star points,
 * file numbers and rank kanji, the pieces on their squares and each side's pieces in hand on a
 * stand. BoardWidget keeps its own copy of the position. SetPosition replaces that copy and
 * schedules a repaint. All geometry is worked out again from the widget's size on every paint.
 */
#include "mainwindow/ui/board_widget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace sorvi {

namespace {

// Indexed by BaseKind. Entry 0 is empty. Each piece is followed by its promoted form where it has
// one, and the king comes last.
const std::array<QString, 15> kPieceGlyph = {"",   "歩", "と", "香", "杏", "桂", "圭", "銀",
                                             "全", "金", "角", "馬", "飛", "龍", "玉"};
// Entry 0 is unused, so rank r reads kRankKanji[r].
const std::array<QString, 10> kRankKanji = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// The pentagon of a piece pointing up, filling a w x h cell.
QPainterPath PiecePath(QRectF cell) {
  const double w = cell.width(), h = cell.height();
  const QPointF o = cell.topLeft();
  QPainterPath path;
  // The apex sits centred at 6% of the height. For a 40x50 cell at the origin it is at (20, 3).
  path.moveTo(o + QPointF(w * 0.5, h * 0.06));
  path.lineTo(o + QPointF(w * 0.82, h * 0.22));
  path.lineTo(o + QPointF(w * 0.92, h * 0.94));
  path.lineTo(o + QPointF(w * 0.08, h * 0.94));
  path.lineTo(o + QPointF(w * 0.18, h * 0.22));
  path.closeSubpath();
  return path;
}

void DrawPiece(QPainter& p, QRectF cell, PieceKind k) {
  p.save();
  p.translate(cell.center());
  // Side 2's pieces are turned 180 degrees about the cell centre, so they point down. The path is
  // drawn around a rectangle centred on the origin, which keeps the turned piece inside its cell.
  if (OwnerOf(k) == 2) p.rotate(180);
  const QRectF local(-cell.width() / 2, -cell.height() / 2, cell.width(), cell.height());
  p.setPen(QPen(QColor(90, 60, 20), 1.2));
  p.setBrush(QColor(250, 222, 160));
  p.drawPath(PiecePath(local));
  // Promoted pieces get red glyphs.
  p.setPen(IsPromoted(k) ? QColor(190, 20, 20) : Qt::black);
  QFont f = p.font();
  f.setPixelSize(static_cast<int>(cell.height() * 0.55));
  p.setFont(f);
  // The text box is moved down by 12% of the cell height, which centres the glyph in the wider
  // lower part of the pentagon.
  p.drawText(local.adjusted(0, cell.height() * 0.12, 0, 0), Qt::AlignCenter,
             kPieceGlyph[BaseKind(k)]);
  p.restore();
}

}  // namespace

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
  position_.SetUpStandard('0');
  setMinimumSize(480, 400);
}

void BoardWidget::SetPosition(const Position& position) {
  position_ = position;
  update();
}

void BoardWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(60, 40, 25));

  // For a 760x620 widget: 620/10.5 = 59.05 and 760/13.8/0.9/1.1 = 55.63. The smaller value gives
  // cellH = 55.63 and cellW = 50.07, so the board is about 451x501. The 13.8 cell widths across
  // leave room for the two stands.
  const double cellH = std::min(height() / 10.5, width() / (9 + 2 * 2.4) / 0.9 * 1.0 / 1.1);
  const double cellW = cellH * 0.9;
  const QRectF boardRect((width() - 9 * cellW) / 2, (height() - 9 * cellH) / 2, 9 * cellW,
                         9 * cellH);
  // The wooden frame extends 0.35 cell beyond the grid on every side.
  p.fillRect(boardRect.adjusted(-cellW * 0.35, -cellH * 0.35, cellW * 0.35, cellH * 0.35),
             QColor(226, 184, 110));
  p.setPen(QPen(Qt::black, 1));
  for (int i = 0; i <= 9; ++i) {
    p.drawLine(QPointF(boardRect.left() + i * cellW, boardRect.top()),
               QPointF(boardRect.left() + i * cellW, boardRect.bottom()));
    p.drawLine(QPointF(boardRect.left(), boardRect.top() + i * cellH),
               QPointF(boardRect.right(), boardRect.top() + i * cellH));
  }
  p.setBrush(Qt::black);
  // The star points sit on the grid intersections 3 and 6 lines in from the top-left corner.
  for (int x : {3, 6}) {
    for (int y : {3, 6}) {
      p.drawEllipse(QPointF(boardRect.left() + x * cellW, boardRect.top() + y * cellH), 2.5, 2.5);
    }
  }
  QFont small = p.font();
  small.setPixelSize(static_cast<int>(cellH * 0.26));
  p.setFont(small);
  // Files count from the right edge (file 1 is the rightmost column), the same way the pieces are
  // placed below. The rank kanji go in a strip just right of the board.
  for (int i = 1; i <= 9; ++i) {
    p.drawText(QRectF(boardRect.right() - i * cellW, boardRect.top() - cellH * 0.34, cellW,
                      cellH * 0.34),
               Qt::AlignCenter, QString::number(i));
    p.drawText(QRectF(boardRect.right(), boardRect.top() + (i - 1) * cellH, cellW * 0.34, cellH),
               Qt::AlignCenter, kRankKanji[i]);
  }

  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const PieceKind k = position_.At(file, rank);
      if (k == 0) continue;
      // The square for file f and rank r starts f cells left of the right edge and r-1 rows below
      // the top.
      DrawPiece(p, QRectF(boardRect.right() - file * cellW, boardRect.top() + (rank - 1) * cellH,
                          cellW, cellH),
                k);
    }
  }

  // Hands: side 1 to the right of the board from the bottom, side 2 to the left from the top.
  const double standW = cellW * 1.8;
  for (Side s : {1, 2}) {
    const auto& hand = position_.HandOf(s);
    // Side 1's stand is to the right of the board and side 2's to the left, each 0.6 cell away.
    const double x = s == 1 ? boardRect.right() + cellW * 0.6 : boardRect.left() - cellW * 0.6 - standW;
    const QRectF stand(x, s == 1 ? boardRect.bottom() - 7.4 * cellH : boardRect.top(), standW,
                       7.4 * cellH);
    p.fillRect(stand, QColor(200, 150, 80));
    p.setPen(Qt::white);
    p.setFont(small);
    p.drawText(QRectF(stand.left(), s == 1 ? stand.top() - cellH * 0.4 : stand.bottom(), standW,
                      cellH * 0.4),
               Qt::AlignCenter, s == 1 ? "▲先手" : "△後手");
    int row = 0;
    // Hand kinds run from 7 down to 1. Each kind held takes one row, and kinds not held take none.
    for (int h = 7; h >= 1; --h) {
      if (hand[h] == 0) continue;
      // Side 1 stacks upward from the stand's bottom, and side 2 stacks downward from its top.
      const double y = s == 1 ? stand.bottom() - (row + 1) * cellH : stand.top() + row * cellH;
      DrawPiece(p, QRectF(stand.left() + 0.1 * cellW, y, cellW, cellH),
                static_cast<PieceKind>(KindOfHand(static_cast<HandKind>(h)) + (s == 2 ? 14 : 0)));
      // A count is written only when more than one of a kind is held.
      if (hand[h] > 1) {
        p.setPen(Qt::black);
        p.drawText(QRectF(stand.left() + 1.05 * cellW, y, 0.7 * cellW, cellH), Qt::AlignCenter,
                   QString::number(hand[h]));
      }
      ++row;
    }
  }
}

}  // namespace sorvi
