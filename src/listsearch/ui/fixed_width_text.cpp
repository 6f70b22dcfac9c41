#include "listsearch/ui/fixed_width_text.h"

#include <QFontMetricsF>
#include <QString>
#include <string>

#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

QFont ListFont(int pixelHeight) {
  QFont font;
  font.setFamilies(
      {QString::fromUtf8(u8"ＭＳ ゴシック"), "MS Gothic", "IPAGothic", "IPAexGothic", "monospace"});
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelHeight);
  return font;
}

qreal CellWidth(const QFont& font) {
  return QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(u8"　")) / 2;
}

qreal CellWidth(const QPainter& painter) { return CellWidth(painter.font()); }

void DrawFixedWidthText(QPainter& painter, qreal x, qreal top, std::string_view sjis, qreal cell) {
  const qreal baseline = top + QFontMetricsF(painter.font()).ascent();
  std::size_t i = 0;
  while (i < sjis.size()) {
    const std::size_t bytes =
        IsLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
    if (sjis[i] != ' ') {
      const QString ch = QString::fromStdString(SjisToUtf8(sjis.substr(i, bytes)));
      painter.drawText(QPointF(x + static_cast<qreal>(i) * cell, baseline), ch);
    }
    i += bytes;
  }
}

}  // namespace sorvi
