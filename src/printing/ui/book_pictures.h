// The pictures of a diagram book: one diagram of a slot, a page of four as the book
// window shows it, and whole pages printed four diagrams to a sheet.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include "mainwindow/settings.h"
#include "printing/diagram_book.h"
#include "printing/ui/diagram_painter.h"

class QPrinter;

namespace sorvi {

// A slot's diagram with its own copy of the position.
struct SlotPicture {
  Position position;
  DiagramText text;

  // Valid while this SlotPicture lives.
  DiagramPicture Picture() const { return {&position, text, 0, 0}; }
};

// Title, labels and comment of the slot drawn as the diagram settings say; with TNameNo 3
// gote's pieces in hand are not listed.
SlotPicture MakeSlotPicture(const KkmSlot& slot, const DiagramSettings& settings);

// One diagram of a page on screen: the medium size at zoom 1, 13 cells wide and 14 rows
// high like a quarter of a printed page, or as high as a comment of five lines needs.
QSize BookDiagramSize();
// Where slot 0..3 stands on the page image; the page image's size.
QPoint BookSlotOrigin(int slot);
QSize BookPageSize();
// The slot under a point of the page image.
int BookSlotAt(QPoint point);

// The page's four diagrams (empty slots stay white).
QImage RenderBookPage(const KkmPageBytes& page, const DiagramSettings& settings);

// The printed diagram with the enlarged size set (8, 10, 11 and 11 points for numerals,
// labels, pieces and comment) multiplied by `zoom`, alone on each sheet of every copy.
DiagramGeometry ZoomedPrintGeometry(int zoom, int dpi);
bool PrintZoomedDiagram(QPrinter& printer, const DiagramPicture& picture, int zoom);

// A page's diagrams in the four quarters of a printed sheet.
void PaintBookSheet(QPainter& painter, const KkmPageBytes& page, const DiagramGeometry& geometry,
                    const DiagramSettings& settings);

// Pages first..last (from 0) of the book, one sheet each per copy. False when the
// printer fails.
bool PrintBookPages(QPrinter& printer, const DiagramBook& book, int first, int last,
                    const DiagramSettings& settings);

}  // namespace sorvi
