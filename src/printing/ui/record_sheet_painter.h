// Paints game records: the ruled record sheet of record_sheet.h on any QPainter (a
// printer, a PDF file or an image), and the plain-text forms as fixed-width lines.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "printing/record_sheet.h"

class QPrinter;

namespace sorvi {

// The sheet's units in device pixels: U from the width of "1234567890", R from the
// height of "X", both in the mincho font at 12 points at `dpi`.
struct SheetMetrics {
  int dpi = 96;
  int u = 0;
  int h = 0;  // the side marks' height
  int r = 0;
  int x0 = 0;
  int y0 = 0;
  int X(int sub) const { return x0 + sub * u / kSheetSub; }
  int Y(int sub) const { return y0 + sub * r / kSheetSub; }
  int Width() const { return x0 + 72 * u; }   // right edge of the sheet
  int Height() const { return y0 + 34 * r; }  // bottom edge
};
SheetMetrics RecordSheetMetrics(int dpi);

// Paints one page with the painter's origin at the top-left of the printable area.
void PaintRecordSheetPage(QPainter& painter, const SheetPage& page, const SheetMetrics& metrics);

// The form was drawn for a font with a shorter line and narrower digits than most
// mincho fonts have; with such a font the sheet is shrunk by this factor (at most 1) to
// fit an area of `width` x `height` pixels, keeping a margin of one U and one R.
double RecordSheetScale(const SheetMetrics& metrics, int width, int height);

// A white page of `width` x `height` pixels at `dpi` with the sheet painted on it,
// shrunk to fit.
QImage RenderRecordSheetPage(const SheetPage& page, int dpi, int width, int height);

// Prints every page, shrunk to the printable area when it would not fit. False when the
// printer could not be started or a page could not be begun.
bool PrintRecordSheet(QPrinter& printer, const std::vector<SheetPage>& pages);

// Paints plain text at 12 points onto pages of `width` x `height` pixels at `dpi`, as
// PrintPlainText does; `newPage` begins the next page on the painter (false stops).
// The number of pages used, 0 when a page could not be begun.
int PaintPlainText(QPainter& painter, int width, int height, int dpi,
                   const std::vector<std::string>& lines, bool wrap,
                   const std::function<bool()>& newPage);

// Prints plain text at 12 points: two empty lines first, every line after four spaces,
// a kFormFeed line or a full page starting the next page; `wrap` carries long lines on
// to the next line, else they are cut at the edge.
bool PrintPlainText(QPrinter& printer, const std::vector<std::string>& lines, bool wrap);

}  // namespace sorvi
