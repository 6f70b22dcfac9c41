#include "piece_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <array>

namespace sorvi::artwork {

namespace {

// Side-1 kinds 1..14: 歩 と 香 成香 桂 成桂 銀 成銀 金 角 馬 飛 竜 玉.
const std::array<QString, 15> kGlyph = {"",   u8"歩", u8"と", u8"香", u8"杏", u8"桂", u8"圭", u8"銀",
                                        u8"全", u8"金", u8"角", u8"馬", u8"飛", u8"龍", u8"玉"};
// Bigger pieces for the stronger ranks, as on a real set.
constexpr std::array<double, 15> kScale = {0,    0.86, 0.86, 0.89, 0.89, 0.89, 0.89, 0.92,
                                           0.92, 0.92, 0.95, 0.95, 0.95, 0.95, 1.0};
constexpr int kAlphaCut = 60;  // softer edge pixels than this become transparent

bool IsPromotedKind(int k) { return k == 2 || k == 4 || k == 6 || k == 8 || k == 11 || k == 13; }

QPainterPath Pentagon(double cx, double bottom, double w, double h) {
  const double top = bottom - h;
  QPainterPath path;
  path.moveTo(cx, top);
  path.lineTo(cx + 0.40 * w, top + 0.22 * h);
  path.lineTo(cx + 0.5 * w, bottom);
  path.lineTo(cx - 0.5 * w, bottom);
  path.lineTo(cx - 0.40 * w, top + 0.22 * h);
  path.closeSubpath();
  return path;
}

// Blends soft edges with the wood they will sit on; nearly clear pixels stay clear.
QImage Flatten(const QImage& cell, const QColor& backdrop, QRgb clear) {
  QImage out(cell.size(), QImage::Format_RGB32);
  const QImage src = cell.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      if (a < kAlphaCut) {
        line[x] = clear;
        continue;
      }
      const auto mix = [&](int c, int b) { return (c * a + b * (255 - a)) / 255; };
      line[x] = qRgb(mix(qRed(in[x]), backdrop.red()), mix(qGreen(in[x]), backdrop.green()),
                     mix(qBlue(in[x]), backdrop.blue()));
    }
  }
  return out;
}

}  // namespace

QImage PieceCell(int w, int h, int kind, bool secondKing, bool turned, const PieceStyle& s) {
  QImage cell(w, h, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  QPainter p(&cell);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const double scale = kScale[static_cast<std::size_t>(kind)];
  const double pw = (w - 3) * scale, ph = (h - 3) * scale;
  QPainterPath shape = Pentagon(w / 2.0 - 0.5, h - 2.0, pw, ph);
  QTransform turn;
  turn.translate(w / 2.0 - 0.5, h / 2.0 - 0.5)
      .rotate(180)
      .translate(-(w / 2.0 - 0.5), -(h / 2.0 - 0.5));
  if (turned) shape = turn.map(shape);
  const QRectF box = shape.boundingRect();

  // Shadow, face, outline and a bevel lit from the top left.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 20, 0, 110));
  p.drawPath(shape.translated(1.2, 1.4));
  QLinearGradient face(box.topLeft(), box.bottomRight());
  face.setColorAt(0, s.faceLight);
  face.setColorAt(1, s.faceDark);
  p.setBrush(face);
  p.setPen(QPen(QColor(110, 72, 30), 1.0));
  p.drawPath(shape);
  QLinearGradient rim(box.topLeft(), box.bottomRight());
  rim.setColorAt(0, QColor(255, 255, 240, 200));
  rim.setColorAt(0.5, QColor(255, 255, 240, 0));
  rim.setColorAt(0.51, QColor(90, 50, 10, 0));
  rim.setColorAt(1, QColor(90, 50, 10, 120));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(rim), 1.2));
  const QPointF c = box.center();
  QTransform inset;
  inset.translate(c.x(), c.y())
      .scale((box.width() - 3) / box.width(), (box.height() - 3) / box.height())
      .translate(-c.x(), -c.y());
  p.drawPath(inset.map(shape));

  // The kanji, turned with the piece.
  const QString glyph = secondKing ? QStringLiteral(u"王") : kGlyph[static_cast<std::size_t>(kind)];
  QFont font(s.family);
  font.setPixelSize(static_cast<int>(ph * 0.64));
  font.setStyleStrategy(QFont::PreferAntialias);
  // The kings in a heavier stroke, so that the dot which tells 玉 from 王 stays visible
  // at the small sizes and when the piece is turned.
  if (kind == 14) font.setWeight(QFont::Bold);
  p.setFont(font);
  p.setPen(IsPromotedKind(kind) ? s.promotedInk : s.ink);
  if (turned) p.setTransform(turn);
  const QRectF upright = Pentagon(w / 2.0 - 0.5, h - 2.0, pw, ph).boundingRect();
  p.drawText(upright.adjusted(0, ph * 0.2, 0, -ph * 0.04), Qt::AlignCenter, glyph);
  p.end();
  return cell;
}

QImage TwoRowSet(int w, int h, const PieceStyle& s) {
  QImage set(16 * w, 2 * h, QImage::Format_RGB32);
  const QRgb aqua = qRgb(0, 255, 255);
  set.fill(aqua);
  QPainter p(&set);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 15; ++column) {
      const bool secondKing = column == 14;
      const int kind = secondKing ? 14 : column + 1;
      const QImage cell = PieceCell(w, h, kind, secondKing, row == 1, s);
      p.drawImage(column * w, row * h, Flatten(cell, s.backdrop, aqua));
    }
  }
  return set;
}

QImage FourRowSet(int w, int h, const PieceStyle& s) {
  // Column order of the format: 玉 飛 角 金 銀 桂 香 歩 竜 馬 成銀 成桂 成香 と.
  constexpr std::array<int, 14> kKinds = {14, 12, 10, 9, 7, 5, 3, 1, 13, 11, 8, 6, 4, 2};
  QImage set(14 * w, 4 * h, QImage::Format_RGB32);
  set.fill(Qt::white);
  QPainter p(&set);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 14; ++column) {
      const QImage cell =
          PieceCell(w, h, kKinds[static_cast<std::size_t>(column)], false, row == 1, s);
      const QRgb clear = qRgb(255, 255, 255);
      const QImage flat = Flatten(cell, s.backdrop, clear);
      p.drawImage(column * w, row * h, flat);
      QImage mask(w, h, QImage::Format_RGB32);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          mask.setPixel(x, y, qAlpha(cell.pixel(x, y)) < kAlphaCut ? clear : qRgb(0, 0, 0));
        }
      }
      p.drawImage(column * w, (row + 2) * h, mask);
    }
  }
  return set;
}

}  // namespace sorvi::artwork
