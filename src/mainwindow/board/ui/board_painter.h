// The one paint routine of the board picture: used by the window, by bitmap export and
// later by the printer.
#pragma once

#include <QPainter>
#include <QString>
#include <optional>

#include "mainwindow/board/board_scene.h"
#include "mainwindow/board/ui/board_artwork.h"

namespace sorvi {

// The piece of a smooth move between its squares; x, y in client coordinates.
struct FloatingPiece {
  int image = 0;
  Pixel at;
};

struct BoardPicture {
  const BoardScene* scene = nullptr;
  const WindowLayout* layout = nullptr;
  QString topName, bottomName;
  std::optional<FloatingPiece> floating;
};

// Paints the whole client area of the board view at the painter's origin, in the layout's
// pixels; a scaled painter draws it larger or smaller.
void PaintBoardPicture(QPainter& painter, const BoardArtwork& artwork, const BoardPicture& picture);

// The colour around the board's parts, also where a fitted picture leaves room.
QColor BoardViewBackground();

// Font family used where the original names a Mincho face; the IPAex fonts are installed.
inline constexpr char kMinchoFamily[] = "IPAexMincho";

}  // namespace sorvi
