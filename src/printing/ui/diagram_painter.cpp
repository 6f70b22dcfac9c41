/*
 * Paints a diagram with a QPainter. PaintDiagram writes the title centred in a given width, then
 * the board (numerals, lines and pieces), both hands and the comment, and each step sets its own
 * font from the geometry's pixel sizes. RenderDiagramImage and RenderPhoneImage paint into white
 * images; PaintPrintedDiagram and PrintDiagram paint onto printer pages at a quarter's offset;
 * ToBmpImage turns an image into palette indices. Every character goes through DrawCell, which
 * draws side marks as shapes when it cannot write them, and monochrome painting switches
 * antialiasing off.
 */
#include "printing/ui/diagram_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPolygon>
#include <QPrinter>
#include <algorithm>
#include <unordered_map>

#include "mainwindow/board/ui/board_painter.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr int kDotsPerMeter = 3780;  // 96 dots per inch, the fonts' reference

// Converts Shift-JIS bytes to UTF-8 and then to a QString.
QString Text(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

QFont DiagramFont(int px, bool monochrome, bool bold = false) {
  QFont font(QString::fromLatin1(kMinchoFamily));
  // A pixel size of zero or less, such as a tiny geometry can give, becomes 1.
  font.setPixelSize(std::max(1, px));
  font.setBold(bold);
  // Without antialiasing, glyph edges get no grey pixels.
  if (monochrome) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The side marks, written or as the external characters that stand for them.
enum class Mark { kNone, kFilledUp, kEmptyUp, kFilledDown, kEmptyDown };

Mark MarkOf(const QString& cell) {
  // Only a cell of exactly one character can be a mark; each mark has a written form and an
  // external form.
  if (cell.size() != 1) return Mark::kNone;
  switch (cell.front().unicode()) {
    case 0x25B2:  // ▲
    case 0xE01A:  // its external character
      return Mark::kFilledUp;
    case 0x25B3:  // △
    case 0xE01D:
      return Mark::kEmptyUp;
    case 0x25BC:  // ▼
    case 0xE01C:
      return Mark::kFilledDown;
    case 0x25BD:  // ▽
    case 0xE01B:
      return Mark::kEmptyDown;
    default:
      return Mark::kNone;
  }
}

void DrawMark(QPainter& painter, Mark mark, int x, int y, int size) {
  const bool down = mark == Mark::kFilledDown || mark == Mark::kEmptyDown;
  const bool filled = mark == Mark::kFilledUp || mark == Mark::kFilledDown;
  QPolygon polygon;
  // The mark has a piece's outline, size pixels square, pointing down for the down marks. The pen
  // is size/16 wide but at least 1, so size 32 gives a pen of 2.
  for (const DiagramPoint& p : PieceOutline(x, y, size, size, down)) polygon << QPoint(p.x, p.y);
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(1, size / 16)));
  painter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  painter.drawPolygon(polygon);
  painter.restore();
}

bool IsExternalMark(const QString& cell) {
  // Exactly the four external codes that MarkOf knows.
  return cell.size() == 1 && cell.front().unicode() >= 0xE01A && cell.front().unicode() <= 0xE01D;
}

// An external character in the painter's font, its shape taken from the marks font.
void DrawExternalMark(QPainter& painter, const QString& cell, int x, int y) {
  painter.save();
  QFont font = painter.font();
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  // The marks font is appended as the last family, so it supplies the character only where the
  // painter's own families lack it.
  families << QString::fromLatin1(kMarksFontFamily);
  font.setFamilies(families);
  painter.setFont(font);
  painter.drawText(x, y + QFontMetrics(font).ascent(), cell);
  painter.restore();
}

// Writes one cell with the top of its character box at y; its advance.
int DrawCell(QPainter& painter, const QString& cell, int x, int y, int px) {
  // An external mark is written as a character only when the marks font is installed; otherwise
  // MarkOf handles it and it is drawn as a shape. Marks advance by px, and text advances by its
  // measured width.
  if (IsExternalMark(cell) && QFontDatabase::hasFamily(QString::fromLatin1(kMarksFontFamily))) {
    DrawExternalMark(painter, cell, x, y);
    return px;
  }
  if (const Mark mark = MarkOf(cell); mark != Mark::kNone) {
    DrawMark(painter, mark, x, y, px);
    return px;
  }
  const QFontMetrics metrics(painter.font());
  painter.drawText(x, y + metrics.ascent(), cell);
  return metrics.horizontalAdvance(cell);
}

// The same turned half round about the centre of its px-square box.
void DrawTurnedCell(QPainter& painter, const QString& cell, int x, int y, int px) {
  painter.save();
  // This turns the cell 180 degrees about (x + px/2, y + px/2). With x = 10, y = 20 and px = 30
  // the painter moves to (50, 70), and the box corner (10, 20) lands on (40, 50), the opposite
  // corner, so the cell stays in its box upside down.
  painter.translate(2 * x + px, 2 * y + px);
  painter.rotate(180);
  DrawCell(painter, cell, x, y, px);
  painter.restore();
}

std::vector<QString> Cells(const std::string& sjis) {
  std::vector<QString> cells;
  // Makes one cell per UTF-16 unit of the converted text.
  for (const QChar c : Text(sjis)) cells.emplace_back(c);
  return cells;
}

void PaintTitle(QPainter& painter, const std::string& title, const DiagramGeometry& g, int width,
                bool monochrome) {
  painter.setFont(DiagramFont(g.labelPx, monochrome));
  const QFontMetrics metrics(painter.font());
  const std::vector<QString> cells = Cells(title);
  int total = 0;
  for (const QString& c : cells) {
    // Marks are counted as labelPx, the same advance DrawCell returns for them, so the measured
    // total matches what is drawn.
    total += MarkOf(c) != Mark::kNone ? g.labelPx : metrics.horizontalAdvance(c);
  }
  // The title is centred in width: a width of 400 and a total of 120 start it at 140, and a title
  // wider than width starts left of 0.
  int x = (width - total) / 2;
  for (const QString& c : cells) x += DrawCell(painter, c, x, g.TitleTop(), g.labelPx);
}

void PaintNumerals(QPainter& painter, const DiagramGeometry& g, bool monochrome) {
  painter.setFont(DiagramFont(g.numeralPx, monochrome));
  for (int i = 1; i <= 9; ++i) {
    const DiagramPoint file = g.FileNumeral(i);
    DrawCell(painter, Text(FileNumeralText(i)), file.x, file.y, g.numeralPx);
    const DiagramPoint rank = g.RankNumeral(i);
    DrawCell(painter, Text(RankNumeralText(i)), rank.x, rank.y, g.numeralPx);
  }
}

void PaintLines(QPainter& painter, const DiagramGeometry& g) {
  const DiagramRect f = g.Frame();
  const int pen = g.framePen;
  // The frame is four filled bars of framePen pixels inside the frame rectangle, so its outer
  // edges lie exactly on the rectangle.
  painter.fillRect(f.left, f.top, f.right - f.left, pen, Qt::black);
  painter.fillRect(f.left, f.bottom - pen, f.right - f.left, pen, Qt::black);
  painter.fillRect(f.left, f.top, pen, f.bottom - f.top, Qt::black);
  painter.fillRect(f.right - pen, f.top, pen, f.bottom - f.top, Qt::black);
  // Eight inner lines each way divide the board into 9×9 cells; filled rectangles keep them
  // exactly gridPen pixels thick.
  for (int k = 1; k <= 8; ++k) {
    painter.fillRect(g.left + k * g.cellWidth, g.top, g.gridPen, 9 * g.cellHeight, Qt::black);
    painter.fillRect(g.left, g.top + k * g.cellHeight, 9 * g.cellWidth, g.gridPen, Qt::black);
  }
}

// A promoted lance, knight or silver: "成" over the base character in the numeral font,
// squeezed upright when two characters would not fit the square's height.
void PaintPromotedPair(QPainter& painter, const QString& base, bool turned, int file, int rank,
                       const DiagramGeometry& g, bool monochrome) {
  const DiagramPoint mark = g.PromotedMark(file, rank);
  const DiagramPoint lower = g.PromotedBase(file, rank);
  const int px = g.numeralPx;
  // squeeze shrinks both characters vertically when the gap between their tops is smaller than px:
  // a gap of 12 with px 16 gives 0.75 and a pair 24 pixels high, while a gap of px or more draws
  // them unscaled.
  const qreal squeeze = std::min<qreal>(1.0, qreal(lower.y - mark.y) / px);
  const qreal height = (lower.y - mark.y) + px * squeeze;
  painter.save();
  painter.setFont(DiagramFont(px, monochrome));
  if (turned) {
    // For the turned owner, the pair turns about the centre of its px-wide, height-high box, as
    // DrawTurnedCell does for a single cell.
    painter.translate(2 * mark.x + px, 2 * mark.y + height);
    painter.rotate(180);
  }
  const int ascent = QFontMetrics(painter.font()).ascent();
  for (const auto& [text, y] : {std::pair{QString(QChar(0x6210)), mark.y}, std::pair{base, lower.y}}) {
    painter.save();
    painter.translate(mark.x, y);
    painter.scale(1.0, squeeze);
    painter.drawText(0, ascent, text);
    painter.restore();
  }
  painter.restore();
}

void PaintPieces(QPainter& painter, const DiagramPicture& picture, const DiagramGeometry& g,
                 bool monochrome) {
  const QFont normal = DiagramFont(g.piecePx, monochrome);
  const QFont bold = DiagramFont(g.piecePx, monochrome, true);
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const PieceKind kind = picture.position->At(file, rank);
      if (kind == kind::kEmpty) continue;
      const DiagramPieceText piece = DiagramPieceCharacter(kind);
      // Owner 2's pieces are drawn upside down.
      const bool turned = OwnerOf(kind) == 2;
      if (piece.promotedPair) {
        PaintPromotedPair(painter, Text(piece.character), turned, file, rank, g, monochrome);
        // Promoted pairs never get the bold last-move font.
        continue;
      }
      // Bold applies only when the geometry asks for it and this square is the last move's
      // destination; files and ranks start at 1, so 0 for none never matches.
      const bool last = g.boldLastMove && file == picture.lastMoveFile && rank == picture.lastMoveRank;
      painter.setFont(last ? bold : normal);
      const DiagramPoint at = g.Piece(file, rank);
      if (turned) {
        DrawTurnedCell(painter, Text(piece.character), at.x, at.y, g.piecePx);
      } else {
        DrawCell(painter, Text(piece.character), at.x, at.y, g.piecePx);
      }
    }
  }
}

// A hand column from (0, 0) downwards in the painter's present orientation.
void PaintColumn(QPainter& painter, const HandColumn& column, const DiagramGeometry& g) {
  int y = 0;
  for (const std::string& c : column.label) {
    for (const QString& cell : Cells(c)) DrawCell(painter, cell, 0, y, g.labelPx);
    // Label rows come first, LabelPitch apart, then one piece row per entry, HandPitch apart, all
    // measured from the translated origin.
    y += g.LabelPitch();
  }
  for (const std::string& c : column.pieces) {
    DrawCell(painter, Text(c), 0, y, g.labelPx);
    y += g.HandPitch();
  }
}

void PaintHands(QPainter& painter, const DiagramText& text, const DiagramGeometry& g, bool monochrome) {
  painter.setFont(DiagramFont(g.labelPx, monochrome));
  painter.save();
  const DiagramPoint sente = g.SenteColumn();
  painter.translate(sente.x, sente.y);
  PaintColumn(painter, text.sente, g);
  painter.restore();
  painter.save();
  const DiagramPoint gote = g.GoteColumn();
  painter.translate(gote.x, gote.y);
  // Gote's column is turned half round about its point, so it runs upwards on the page with its
  // characters upside down.
  painter.rotate(180);
  PaintColumn(painter, text.gote, g);
  painter.restore();
}

void PaintComment(QPainter& painter, const std::vector<std::string>& lines, const DiagramGeometry& g,
                  bool monochrome) {
  painter.setFont(DiagramFont(g.commentPx, monochrome));
  const int ascent = QFontMetrics(painter.font()).ascent();
  DiagramPoint at = g.Comment();
  for (const std::string& line : lines) {
    // Writes one line per entry, CommentPitch apart, with no wrapping; an empty list draws
    // nothing.
    painter.drawText(at.x, at.y + ascent, Text(line));
    at.y += g.CommentPitch();
  }
}

void PaintBoard(QPainter& painter, const DiagramPicture& picture, const DiagramGeometry& g,
                bool monochrome) {
  painter.setPen(Qt::black);
  // Numerals are drawn only when the geometry has them; pieces come last so they lie over the
  // grid.
  if (g.numerals) PaintNumerals(painter, g, monochrome);
  PaintLines(painter, g);
  PaintPieces(painter, picture, g, monochrome);
}

QImage WhiteImage(int width, int height) {
  // The image is at least 1×1, so an empty canvas still makes an image.
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return image;
}

}  // namespace

void PaintDiagram(QPainter& painter, const DiagramPicture& picture, const DiagramGeometry& geometry,
                  int width, bool monochrome) {
  // save and restore keep the hints, pen and fonts set here from reaching the caller's painter;
  // width serves only to centre the title.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, !monochrome);
  painter.setRenderHint(QPainter::TextAntialiasing, !monochrome);
  painter.setPen(Qt::black);
  PaintTitle(painter, picture.text.title, geometry, width, monochrome);
  PaintBoard(painter, picture, geometry, monochrome);
  PaintHands(painter, picture.text, geometry, monochrome);
  PaintComment(painter, picture.text.comment, geometry, monochrome);
  painter.restore();
}

QImage RenderDiagramImage(const DiagramPicture& picture, DiagramSize size, int zoom) {
  const DiagramCanvas canvas =
      BitmapDiagramCanvas(size, zoom, static_cast<int>(picture.text.comment.size()));
  QImage image = WhiteImage(canvas.width, canvas.height);
  QPainter painter(&image);
  PaintDiagram(painter, picture, BitmapDiagramGeometry(size, zoom), canvas.width, true);
  return image;
}

QImage RenderPhoneImage(const Position& position, PhoneView view) {
  QImage image = WhiteImage(kPhoneCanvas.width, kPhoneCanvas.height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  DiagramPicture picture;
  picture.position = &position;
  // Paints only the board, with no title, hands or comment; picture points at the caller's
  // position, which is valid for this call.
  PaintBoard(painter, picture, PhoneDiagramGeometry(view), true);
  return image;
}

BmpImage ToBmpImage(const QImage& image, int bitsPerPixel) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  BmpImage out{rgb.width(), rgb.height(), bitsPerPixel, {}};
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  std::unordered_map<QRgb, std::uint8_t> nearest;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // Alpha is forced to opaque, so colours that differ only in alpha share one cache entry.
      const QRgb c = line[x] | 0xFF000000u;
      auto found = nearest.find(c);
      if (found == nearest.end()) {
        const BmpColour colour{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                               static_cast<std::uint8_t>(qBlue(c))};
        // Each distinct colour is looked up in the palette once and its index reused, so an
        // all-white image costs one lookup.
        found = nearest.emplace(c, NearestPaletteIndex(bitsPerPixel, colour)).first;
      }
      // Writes one byte per pixel, rows from the top, whatever bitsPerPixel is.
      out.pixels.push_back(found->second);
    }
  }
  return out;
}

void PaintPrintedDiagram(QPainter& painter, const DiagramPicture& picture,
                         const DiagramGeometry& geometry, int quarter) {
  const DiagramPoint offset = PrintedQuarterOffset(geometry, quarter);
  painter.save();
  painter.translate(offset.x, offset.y);
  // The title is centred over 12.5 cells: a cellWidth of 40 gives 500.
  PaintDiagram(painter, picture, geometry, 25 * geometry.cellWidth / 2, false);
  painter.restore();
}

bool PrintDiagram(QPrinter& printer, const DiagramPicture& picture, bool doubled) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const DiagramGeometry geometry = PrintedDiagramGeometry(doubled, printer.resolution());
  // Copies are painted here only when the printer cannot make them, and there is always at least
  // one. Each further copy needs a new page, and a failed new page stops printing.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0 && !printer.newPage()) return false;
    PaintPrintedDiagram(painter, picture, geometry, 0);
  }
  return painter.end();
}

}  // namespace sorvi
