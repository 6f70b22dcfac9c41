#include "button_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace sorvi::artwork {

namespace {

// Captions by function code; 24 is the empty face.
const std::array<QString, 25> kCaptions = {
    u8"自動再生", u8"１手進む", u8"１手戻る", u8"最終手",   u8"棋譜入力", u8"図面出力", u8"盤面反転",
    u8"初期局面", u8"検　索",   u8"早送り",   u8"変化手順", u8"棋譜一覧", u8"対　局",   u8"先後入替",
    u8"局面読込", u8"局面保存", u8"平手配置", u8"局面削除", u8"双玉配置", u8"棋譜へ",   u8"詰み探索",
    u8"停　止",   u8"探索中",   u8"局面編集", ""};

void DrawFace(QPainter& p, QRectF r, const QString& caption, bool pressed, bool alert,
              const QString& family) {
  const QRectF body = r.adjusted(2, 2, -2, -2);
  QPainterPath shape;
  shape.addRoundedRect(body, 5, 5);
  // Drop shadow only when raised.
  if (!pressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(shape.translated(1.5, 1.5));
  }
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  const QColor top = alert ? QColor(236, 196, 170) : QColor(250, 240, 214);
  const QColor bottom = alert ? QColor(196, 120, 96) : QColor(214, 190, 140);
  fill.setColorAt(0, pressed ? bottom.darker(108) : top);
  fill.setColorAt(1, pressed ? top.darker(112) : bottom);
  p.setBrush(fill);
  p.setPen(QPen(QColor(92, 60, 26), 1));
  p.drawPath(pressed ? shape.translated(1, 1) : shape);
  if (!pressed) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 250, 160), 1));
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  }
  QFont font(family);
  font.setPixelSize(static_cast<int>(r.height() * 0.36));
  p.setFont(font);
  p.setPen(alert ? QColor(120, 10, 10) : QColor(40, 28, 16));
  p.drawText(pressed ? body.translated(1, 1) : body, Qt::AlignCenter, caption);
}

}  // namespace

QImage ButtonSheet(int w, int h, const QString& family) {
  QImage sheet(2 * w, 25 * h, QImage::Format_RGB32);
  sheet.fill(QColor(58, 36, 22));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int code = 0; code < 25; ++code) {
    const bool alert = code == 21 || code == 22;  // stop and searching
    for (int column = 0; column < 2; ++column) {
      DrawFace(p, QRectF(column * w, code * h, w, h), kCaptions[static_cast<std::size_t>(code)],
               column == 1, alert, family);
    }
  }
  return sheet;
}

}  // namespace sorvi::artwork
