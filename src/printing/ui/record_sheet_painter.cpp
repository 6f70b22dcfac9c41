/*
 * Paints the ruled record sheet and plain-text records onto a printer or an image.
 * RecordSheetMetrics derives every grid unit from the base font at the device resolution.
 * PaintRecordSheetPage draws a laid-out page's lines, piece marks and texts in those units. The
 * print and render functions shrink the page to fit the paintable area. PaintPlainText lays out
 * Shift-JIS lines in a fixed-width font and starts a new page when the height runs out.
 */
#include "printing/ui/record_sheet_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPolygon>
#include <QPrinter>
#include <algorithm>

#include "listsearch/ui/fixed_width_text.h"
#include "mainwindow/board/ui/board_painter.h"
#include "model/sjis.h"
#include "model/text_helpers.h"
#include "printing/diagram_layout.h"
#include "printing/simple_record_forms.h"

namespace sorvi {

namespace {

constexpr int kBasePoints = 12;
constexpr int kPenDpi = 300;  // pen widths are given in pixels of a printer of this resolution
// dpi * 3937 / 100 is dots per meter: 300 dpi gives 11811.
constexpr int kDotsPerInchToMeter = 3937;  // per 100 inches

// The result rounds down and is never below 1. For example, 12 points is 50 pixels at 300 dpi and
// 12 pixels at 72 dpi.
int PointsToPixels(int points, int dpi) { return std::max(1, points * dpi / 72); }

QFont SheetFont(int points, int dpi) {
  QFont font(QString::fromLatin1(kMinchoFamily));
  font.setPixelSize(PointsToPixels(points, dpi));
  return font;
}

// Pens grow by the whole multiple of 300 dpi, with a factor of at least 1. A 2-pixel pen becomes 4
// pixels at 600 dpi and stays 2 at 300 or 150 dpi.
int PenWidth(int pen, int dpi) { return std::max(1, pen * std::max(1, dpi / kPenDpi)); }

}  // namespace

SheetMetrics RecordSheetMetrics(int dpi) {
  const QFontMetrics font(SheetFont(kBasePoints, dpi));
  SheetMetrics m;
  m.dpi = dpi;
  // u is an eighth of the width of ten digits. The row height r is 1.8 font heights, and the
  // origin lies 2.3 units right and 2.4 rows down. The integer divisions truncate.
  m.u = font.horizontalAdvance(QStringLiteral("1234567890")) * 125 / 1000;
  m.h = font.height();
  m.r = m.h * 18 / 10;
  m.x0 = m.u * 23 / 10;
  m.y0 = m.r * 24 / 10;
  return m;
}

void PaintRecordSheetPage(QPainter& painter, const SheetPage& page, const SheetMetrics& m) {
  painter.save();
  // Lines and marks are drawn without antialiasing; text antialiasing is switched on only before
  // the texts.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const SheetLine& line : page.lines) {
    const int width = PenWidth(line.pen, m.dpi);
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(pen);
    // The offset is scaled by the same whole multiple as the pen width, so a shifted line keeps
    // its place beside thicker pens at higher resolutions.
    const int dy = line.offsetPx * std::max(1, m.dpi / kPenDpi);
    painter.drawLine(m.X(line.from.x), m.Y(line.from.y) + dy, m.X(line.to.x), m.Y(line.to.y) + dy);
  }
  painter.setPen(QPen(Qt::black, 1));
  for (const SheetMark& mark : page.marks) {
    QPolygon polygon;
    // Each mark is a piece outline one unit wide and one text height tall at its grid point,
    // filled black or white.
    for (const DiagramPoint& p : PieceOutline(m.X(mark.at.x), m.Y(mark.at.y), m.u, m.h, false)) {
      polygon << QPoint(p.x, p.y);
    }
    painter.setBrush(mark.black ? Qt::black : Qt::white);
    painter.drawPolygon(polygon);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const SheetText& text : page.texts) {
    if (text.text.empty()) continue;
    const QFont font = SheetFont(text.points, m.dpi);
    painter.setFont(font);
    // drawText places text by its baseline, so adding the ascent puts the top of the text at the
    // grid point.
    const int ascent = QFontMetrics(font).ascent();
    painter.drawText(QPoint(m.X(text.at.x), m.Y(text.at.y) + ascent),
                     QString::fromStdString(SjisToUtf8(text.text)));
  }
  // Restoring the saved state puts back the caller's pen, brush, font and render hints.
  painter.restore();
}

double RecordSheetScale(const SheetMetrics& metrics, int width, int height) {
  // The sheet plus a margin of one unit and one row must fit both ways, and the smaller ratio
  // wins. The scale is capped at 1, so a sheet is only ever shrunk. Example: a sheet 1950 wide
  // with u 50 in a width of 1600 gives 0.8.
  return std::min({1.0, width / double(metrics.Width() + metrics.u),
                   height / double(metrics.Height() + metrics.r)});
}

QImage RenderRecordSheetPage(const SheetPage& page, int dpi, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(dpi * kDotsPerInchToMeter / 100);
  image.setDotsPerMeterY(dpi * kDotsPerInchToMeter / 100);
  image.fill(Qt::white);
  QPainter painter(&image);
  const SheetMetrics metrics = RecordSheetMetrics(dpi);
  const double scale = RecordSheetScale(metrics, width, height);
  // The scale applies to the painter only; the metrics stay in pixels of `dpi`.
  painter.scale(scale, scale);
  PaintRecordSheetPage(painter, page, metrics);
  return image;
}

bool PrintRecordSheet(QPrinter& printer, const std::vector<SheetPage>& pages) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const SheetMetrics metrics = RecordSheetMetrics(printer.resolution());
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = RecordSheetScale(metrics, area.width(), area.height());
  painter.scale(scale, scale);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Every page but the first starts with newPage; if a new page cannot be started, the printout
    // stops with false.
    if (i > 0 && !printer.newPage()) return false;
    PaintRecordSheetPage(painter, pages[i], metrics);
  }
  return painter.end();
}

int PaintPlainText(QPainter& painter, int width, int height, int dpi,
                   const std::vector<std::string>& lines, bool wrap,
                   const std::function<bool()>& newPage) {
  const QFont font = ListFont(PointsToPixels(kBasePoints, dpi));
  painter.setFont(font);
  const qreal cell = CellWidth(font);
  const qreal lineHeight = QFontMetricsF(font).height();
  // A line gets at least 8 cells, even on a very narrow area.
  const std::size_t cellsPerLine = std::max<std::size_t>(8, static_cast<std::size_t>(width / cell));
  int pages = 1;
  // The first page starts two lines down; later pages start at the top because nextPage resets y
  // to 0.
  qreal y = 2 * lineHeight;
  auto nextPage = [&]() {
    if (!newPage()) return false;
    painter.setFont(font);  // a page begun on a new device starts with its default font
    y = 0;
    ++pages;
    return true;
  };
  for (const std::string& text : lines) {
    if (text == kFormFeed) {
      // A form-feed line starts a new page and is not printed. Failure returns 0, which a
      // successful run never returns because the page count starts at 1.
      if (!nextPage()) return 0;
      continue;
    }
    // The four-space indent is added once per source line, so wrapped continuations are not
    // indented.
    std::string rest = "    " + text;
    do {
      std::size_t take = std::min(rest.size(), cellsPerLine);
      if (!EndsOnCharBoundary(rest, take)) --take;  // a character is never cut in half
      // The fit is checked before each row, so a row that would pass the bottom edge moves to a
      // new page.
      if (y + lineHeight > height && !nextPage()) return 0;
      DrawFixedWidthText(painter, 0, y, std::string_view(rest).substr(0, take), cell);
      y += lineHeight;
      // Without wrapping, everything after the first row is dropped, so each line prints once, cut
      // at the width.
      rest = wrap ? rest.substr(take) : std::string();
    } while (!rest.empty());
  }
  return pages;
}

bool PrintPlainText(QPrinter& printer, const std::vector<std::string>& lines, bool wrap) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int dpi = printer.resolution();
  const QRect area = printer.pageLayout().paintRectPixels(dpi);
  if (PaintPlainText(painter, area.width(), area.height(), dpi, lines, wrap,
                     [&printer] { return printer.newPage(); }) == 0) {
    return false;
  }
  return painter.end();
}

}  // namespace sorvi
