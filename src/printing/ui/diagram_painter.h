// The one renderer of position diagrams: a title, the board with its numerals, the pieces
// as characters (gote's turned half round), both hands with their labels and a comment,
// painted onto any QPainter (a bitmap, the screen, a printer or a PDF file) at a layout
// of diagram_layout.h. Also the phone pictures and the bitmap file form of an image.
#pragma once

#include <QImage>
#include <QPainter>

#include "model/position.h"
#include "printing/bmp_file.h"
#include "printing/diagram_layout.h"
#include "printing/diagram_texts.h"

class QPrinter;

namespace sorvi {

// The family of the program's private font that gives the external characters F05A..F05D
// (U+E01A..U+E01D) their shapes. Without it the painter draws them like the written marks.
inline constexpr char kMarksFontFamily[] = "Zadavu";

struct DiagramPicture {
  const Position* position = nullptr;
  DiagramText text;
  int lastMoveFile = 0;  // the last move's destination; 0 = none
  int lastMoveRank = 0;
};

// Paints the diagram in black with the painter's origin as the layout's origin; the
// title is centred over `width`. `monochrome` turns off smoothing, so that a bitmap
// holds only black and white.
void PaintDiagram(QPainter& painter, const DiagramPicture& picture, const DiagramGeometry& geometry,
                  int width, bool monochrome);

// A white image of the bitmap canvas with the diagram painted on it.
QImage RenderDiagramImage(const DiagramPicture& picture, DiagramSize size, int zoom);

// The 94 x 84 phone picture of a position: the board only (the 9x9 view), or the
// right-hand files with numerals (7x6, 6x5).
QImage RenderPhoneImage(const Position& position, PhoneView view);

// The image in the standard palette of a depth (nearest colours).
BmpImage ToBmpImage(const QImage& image, int bitsPerPixel);

// Paints the printed diagram in quarter 0..3 of the page the painter is on.
void PaintPrintedDiagram(QPainter& painter, const DiagramPicture& picture,
                         const DiagramGeometry& geometry, int quarter);

// Prints the diagram alone, one page per copy, in the top-left quarter of the page:
// "[小]", or every font doubled for "[大]". False when the printer fails.
bool PrintDiagram(QPrinter& printer, const DiagramPicture& picture, bool doubled);

}  // namespace sorvi
