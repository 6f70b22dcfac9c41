// Drawing the list's fixed-width Shift-JIS rows: every byte is one cell, so a
// double-byte character takes two cells and the columns line up whatever the font's
// own widths are. Shared by the list on screen and the printed list.
#pragma once

#include <QFont>
#include <QPainter>
#include <string_view>

namespace sorvi {

// The font of the rows ("ＭＳ ゴシック" where it exists), `pixelHeight` high.
QFont ListFont(int pixelHeight);

// Width of one byte cell: half a full-width character of the font.
qreal CellWidth(const QFont& font);
qreal CellWidth(const QPainter& painter);

// Draws `sjis` with its top-left corner at (x, top).
void DrawFixedWidthText(QPainter& painter, qreal x, qreal top, std::string_view sjis, qreal cell);

}  // namespace sorvi
