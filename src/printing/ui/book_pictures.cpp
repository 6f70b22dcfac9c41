/*
 * Draws diagram-book pages: each non-empty slot becomes a SlotPicture, painted at medium size into
 * a quarter of an on-screen page image, or at printer size into a quarter of a printed sheet.
 * BookDiagramSize drives the page layout, so BookSlotOrigin, BookPageSize and BookSlotAt agree
 * with what RenderBookPage draws. Printing either repeats one zoomed diagram on each sheet or
 * prints a range of pages, and makes copies in its own loop only when the printer cannot.
 */
#include "printing/ui/book_pictures.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "printing/diagram_layout.h"

namespace sorvi {

namespace {

// The same geometry both measures and paints, so the page size and the drawing match.
DiagramGeometry ScreenGeometry() { return BitmapDiagramGeometry(DiagramSize::kMedium, 1); }

}  // namespace

SlotPicture MakeSlotPicture(const KkmSlot& slot, const DiagramSettings& settings) {
  SlotPicture out;
  // The position is copied into the result, so the picture's pointer stays valid after slot is
  // gone.
  out.position = slot.ToPosition();
  DiagramLabels labels{slot.senteLabel, slot.goteLabel};
  if (settings.tNameNo == 3) labels.gote += '*';
  out.text =
      MakeDiagramText(out.position, slot.title, labels, KkmCommentLines(slot.comment), settings);
  return out;
}

QSize BookDiagramSize() {
  const DiagramGeometry g = ScreenGeometry();
  // Fourteen rows leave the fifth line of a full comment half cut off; the quarter grows
  // to hold it.
  const int comment = g.Comment().y + static_cast<int>(kMaxDiagramCommentLines) * g.CommentPitch() +
                      g.CommentPitch() / 2;
  // Whichever is larger, fourteen rows or the comment's end, sets the height; the width is always
  // thirteen cells.
  return {13 * g.cellWidth, std::max(14 * g.cellHeight, comment)};
}

QPoint BookSlotOrigin(int slot) {
  const QSize size = BookDiagramSize();
  // Slots 0 and 1 form the top row, and even slots are on the left. With a diagram of w×h, slot 3
  // starts at (w + 8, h + 5).
  return {slot % 2 == 0 ? 4 : size.width() + 8, slot < 2 ? 4 : size.height() + 5};
}

QSize BookPageSize() {
  const QSize size = BookDiagramSize();
  // Slot 3 ends at (2w + 8, 2h + 5), so the page leaves 4 pixels after it, as it does before slot
  // 0.
  return {2 * size.width() + 12, 2 * size.height() + 9};
}

int BookSlotAt(QPoint point) {
  const QPoint right = BookSlotOrigin(3);
  // Slot 3's origin divides the page, so a point in the gap between quarters belongs to the upper
  // or left slot.
  return (point.x() >= right.x() ? 1 : 0) + (point.y() >= right.y() ? 2 : 0);
}

QImage RenderBookPage(const KkmPageBytes& page, const DiagramSettings& settings) {
  QImage image(BookPageSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const QSize size = BookDiagramSize();
  for (int s = 0; s < kKkmSlotsPerPage; ++s) {
    const KkmSlot slot = SlotOfPage(page, s);
    if (slot.Empty()) continue;
    const SlotPicture picture = MakeSlotPicture(slot, settings);
    painter.save();
    painter.translate(BookSlotOrigin(s));
    // The clip keeps a long title or comment out of the neighbouring quarter.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    PaintDiagram(painter, picture.Picture(), ScreenGeometry(), size.width(), false);
    painter.restore();
  }
  return image;
}

DiagramGeometry ZoomedPrintGeometry(int zoom, int dpi) {
  // A zoom outside 1..10 is pulled to the nearer end. The layout scales with the piece height h:
  // with h = 100 the board starts at (260, 600) and its cells are 141×159.
  zoom = std::clamp(zoom, 1, 10);
  DiagramGeometry g = PrintedDiagramGeometry(false, dpi);
  g.numeralPx = FontPixelHeight(8 * zoom, dpi);
  g.labelPx = FontPixelHeight(10 * zoom, dpi);
  g.piecePx = FontPixelHeight(11 * zoom, dpi);
  g.commentPx = FontPixelHeight(11 * zoom, dpi);
  const int h = g.piecePx;
  g.left = 26 * h / 10;
  g.top = 6 * h;
  g.cellWidth = 14 * h / 10 + 1;
  g.cellHeight = 16 * h / 10 - 1;
  g.titleTop = g.top - 10 * h / 11 - 3 * g.labelPx / 2;
  return g;
}

bool PrintZoomedDiagram(QPrinter& printer, const DiagramPicture& picture, int zoom) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const DiagramGeometry geometry = ZoomedPrintGeometry(zoom, printer.resolution());
  // A printer that makes copies itself gets one pass; otherwise each copy is painted here, and
  // there is always at least one.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0 && !printer.newPage()) return false;
    PaintPrintedDiagram(painter, picture, geometry, 0);
  }
  return painter.end();
}

void PaintBookSheet(QPainter& painter, const KkmPageBytes& page, const DiagramGeometry& geometry,
                    const DiagramSettings& settings) {
  for (int s = 0; s < kKkmSlotsPerPage; ++s) {
    const KkmSlot slot = SlotOfPage(page, s);
    if (slot.Empty()) continue;
    const SlotPicture picture = MakeSlotPicture(slot, settings);
    PaintPrintedDiagram(painter, picture.Picture(), geometry, s);
  }
}

bool PrintBookPages(QPrinter& printer, const DiagramBook& book, int first, int last,
                    const DiagramSettings& settings) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const DiagramGeometry geometry = PrintedDiagramGeometry(false, printer.resolution());
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  bool firstSheet = true;
  for (int copy = 0; copy < copies; ++copy) {
    for (int p = first; p <= last; ++p) {
      // A new page comes before every sheet but the first. Copies repeat the whole page range, and
      // first > last prints nothing.
      if (!firstSheet && !printer.newPage()) return false;
      firstSheet = false;
      PaintBookSheet(painter, book.ReadPage(p), geometry, settings);
    }
  }
  return painter.end();
}

}  // namespace sorvi
