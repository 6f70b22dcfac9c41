/*
 * Paints the whole board view from a scene and the loaded artwork. PaintBoardPicture fills the
 * background, draws the move list, panel, board and stands clipped to their layout rectangles,
 * then the pieces in the scene's draw order, then grid, coordinates, square frames and names over
 * them, and last any floating piece. Coordinates are layout pixels and the painter's transform
 * does the scaling. Painter state changes are wrapped in save and restore.
 */
#include "mainwindow/board/ui/board_painter.h"

#include <QFont>
#include <algorithm>
#include <array>
#include <cmath>

namespace sorvi {

namespace {

const QColor kWindowBackground(74, 64, 52);
const QColor kNameColour(0, 0, 128);  // navy

// Grid and frame lines: one device pixel at the layout's own size, and a whole number of
// device pixels when the picture is scaled, so that every line keeps the same width.
QPen LinePen(const QPainter& p, const QColor& colour) {
  // m11 is the horizontal scale; at 2.4 the pen is 2 device pixels wide, and below 1.5 it stays at
  // 1.
  const double scale = p.deviceTransform().m11();
  QPen pen(colour, std::max(1.0, std::round(scale)));
  // Cosmetic width is counted in device pixels, so the transform does not widen it again.
  pen.setCosmetic(true);
  return pen;
}

void DrawClipped(QPainter& p, const LayoutRect& r, const QImage& image) {
  if (image.isNull()) return;
  // Only the part of the image that fits the rectangle is drawn; a smaller image leaves the rest
  // showing the background fill.
  p.drawImage(QPoint(r.left, r.top), image, QRect(0, 0, r.width, r.height));
}

void DrawGrid(QPainter& p, const BoardGeometry& g, Pixel origin) {
  // Lines are drawn without antialiasing so they fall on whole pixels; it is turned back on for
  // the round star points.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(LinePen(p, Qt::black));
  const int left = origin.x + BoardGeometry::kGridLeft, top = origin.y + BoardGeometry::kGridTop;
  for (int i = 0; i <= 9; ++i) {
    // Ten lines each way bound nine squares, Cw by Ch apart.
    p.drawLine(QPoint(left, top + i * g.Ch()), QPoint(left + 9 * g.Cw(), top + i * g.Ch()));
    p.drawLine(QPoint(left + i * g.Cw(), top), QPoint(left + i * g.Cw(), top + 9 * g.Ch()));
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (const Pixel& s : g.StarPoints()) {
    // Adding 0.5 centres the dot on the pixel of the crossing.
    p.drawEllipse(QPointF(origin.x + s.x + 0.5, origin.y + s.y + 0.5), 2.5, 2.5);
  }
  p.setBrush(Qt::NoBrush);
}

void DrawCoordinates(QPainter& p, const BoardGeometry& g, Pixel origin, bool flipped) {
  static const std::array<QString, 10> kDigits = {"",     u8"１", u8"２", u8"３", u8"４",
                                                  u8"５", u8"６", u8"７", u8"８", u8"９"};
  static const std::array<QString, 10> kRanks = {"",     u8"一", u8"二", u8"三", u8"四",
                                                 u8"五", u8"六", u8"七", u8"八", u8"九"};
  QFont font(kMinchoFamily);
  font.setPixelSize(g.CoordinateWidth());
  p.setFont(font);
  p.setPen(Qt::black);
  // The text box is one character plus 4 pixels high, centred vertically on the anchor.
  const int h = g.CoordinateWidth() + 4;
  const auto draw = [&](const TextAnchor& a, const QString& text) {
    p.drawText(QRect(origin.x + a.at.x, origin.y + a.at.y - h / 2, g.CoordinateWidth() + 4, h),
               Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  // Entry 0 of each table is blank; anchors carry 1..9.
  for (const TextAnchor& a : g.FileDigits(flipped)) draw(a, kDigits[a.index]);
  for (const TextAnchor& a : g.RankKanji(flipped)) draw(a, kRanks[a.index]);
}

void DrawMarks(QPainter& p, const BoardGeometry& g, Pixel origin, const BoardScene& scene) {
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const SquareMark& m : scene.marks) {
    // Marks off the board are skipped.
    if (!IsSquare(m.file, m.rank)) continue;
    const BoardGeometry::Frame f = g.SquareFrame(m.file, m.rank, scene.flipped);
    p.setPen(LinePen(p, QColor(m.colour.r, m.colour.g, m.colour.b)));
    const QPoint tl(origin.x + f.left, origin.y + f.top),
        br(origin.x + f.right, origin.y + f.bottom);
    p.drawLine(tl, QPoint(br.x(), tl.y()));
    p.drawLine(QPoint(br.x(), tl.y()), br);
    p.drawLine(br, QPoint(tl.x(), br.y()));
    p.drawLine(QPoint(tl.x(), br.y()), tl);
  }
}

void DrawName(QPainter& p, const LayoutRect& r, const QString& name, int pixelSize) {
  if (name.isEmpty()) return;
  QFont font(kMinchoFamily);
  font.setPixelSize(pixelSize);
  p.setFont(font);
  p.setPen(kNameColour);
  p.drawText(QRect(r.left, r.top, r.width, r.height), Qt::AlignCenter, name);
}

}  // namespace

QColor BoardViewBackground() { return kWindowBackground; }

void PaintBoardPicture(QPainter& p, const BoardArtwork& artwork, const BoardPicture& picture) {
  const WindowLayout& layout = *picture.layout;
  const BoardScene& scene = *picture.scene;
  const BoardGeometry g = artwork.Geometry();
  p.save();
  // The whole picture is filled before any bitmap.
  p.fillRect(QRect(0, 0, layout.clientWidth, layout.ViewHeight()), kWindowBackground);
  DrawClipped(p, layout.moveList, artwork.MoveList());
  DrawClipped(p, layout.panel, artwork.Panel());
  DrawClipped(p, layout.board, artwork.Board());
  DrawClipped(p, layout.topStand, artwork.Stand());
  DrawClipped(p, layout.bottomStand, artwork.Stand());
  if (scene.showUnusedStand) DrawClipped(p, layout.unusedStand, artwork.Stand());
  for (const LayoutRect& r : {layout.topName, layout.bottomName}) {
    // Name boxes get a plain light fill that the names are drawn over.
    p.fillRect(QRect(r.left, r.top, r.width, r.height), QColor(236, 226, 200));
  }
  if (artwork.HasPieceSet()) {
    // Pieces go down before the grid, so grid lines are drawn over piece edges.
    for (int e : scene.drawOrder) {
      // A gliding piece is left out here and drawn as the floating piece; entries start at 1, so a
      // hiddenEntry of 0 hides nothing.
      if (e == scene.hiddenEntry) continue;
      const PieceEntry& piece = scene.position.pieces[static_cast<std::size_t>(e)];
      p.drawImage(QPoint(piece.x, piece.y), artwork.Pieces().Image(piece.image));
    }
  }
  const Pixel boardOrigin = layout.board.TopLeft();
  DrawGrid(p, g, boardOrigin);
  DrawCoordinates(p, g, boardOrigin, scene.flipped);
  DrawMarks(p, g, boardOrigin, scene);
  // Name text is two thirds of its box height.
  DrawName(p, layout.topName, picture.topName, layout.topName.height * 2 / 3);
  DrawName(p, layout.bottomName, picture.bottomName, layout.bottomName.height * 2 / 3);
  // The floating piece is drawn last, above the grid, marks and names.
  if (picture.floating && artwork.HasPieceSet()) {
    p.drawImage(QPoint(picture.floating->at.x, picture.floating->at.y),
                artwork.Pieces().Image(picture.floating->image));
  }
  p.restore();
}

}  // namespace sorvi
