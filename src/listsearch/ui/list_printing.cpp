/*
 * Prints the game list page by page through one QPainter, with the font sized in printer pixels.
 * Each page's lines come from ListPrintPage, and a gap line moves y down by a small fixed height
 * instead of a text line. When the printer cannot make copies itself, the whole run of pages is
 * repeated copyCount times.
 */
#include "listsearch/ui/list_printing.h"

#include <QFontMetricsF>
#include <QPainter>

#include "listsearch/list_printout.h"
#include "listsearch/ui/fixed_width_text.h"

namespace sorvi {

namespace {

constexpr int kPointSize = 11;
constexpr int kGapPointSize = 2;

// Pixel height of a font of `points` at the printer's vertical resolution.
int PrinterPixels(const QPrinter& printer, int points) {
  // A point is 1/72 inch, so at 600 dpi 11 points give 11*600/72 = 91 pixels. The floor of 1 keeps
  // a low resolution from giving a zero-height font.
  return std::max(1, points * printer.resolution() / 72);
}

}  // namespace

bool PrintGameList(QPrinter& printer, const DatabaseState& state, const MasterTables& masters,
                   const ListColumnModes& modes) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(ListFont(PrinterPixels(printer, kPointSize)));
  const qreal cell = CellWidth(painter);
  const qreal lineHeight = QFontMetricsF(painter.font()).height();
  const qreal gapHeight = PrinterPixels(printer, kGapPointSize);
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  const int pages = PrintedPageCount(state.gameList.size());
  ListRowSource rows(state, masters);
  bool first = true;
  for (int copy = 0; copy < copies; ++copy) {
    for (int page = 0; page < pages; ++page) {
      // begin already opened the first page, so newPage runs only before each later page.
      if (!first && !printer.newPage()) return false;
      first = false;
      qreal y = 0;
      for (const PrintedLine& line : ListPrintPage(state, rows, modes, page)) {
        if (line.gap) {
          y += gapHeight;
          continue;
        }
        DrawFixedWidthText(painter, 0, y, line.text, cell);
        y += lineHeight;
      }
    }
  }
  return painter.end();
}

}  // namespace sorvi
