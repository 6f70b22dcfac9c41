/*
 * Loads and cuts the bitmaps the board view draws. PieceImages::Cut slices a piece-set bitmap into
 * the 31 indexed images, keying out aqua in two-row sets and applying the mask cells in four-row
 * sets. BoardArtwork finds files in the program folder, and both load methods read every file
 * before assigning any member, so a failure leaves the earlier artwork in place. Geometry and
 * PieceLayout follow from the loaded piece cells.
 */
#include "mainwindow/board/ui/board_artwork.h"

#include <QColor>
#include <QString>

namespace sorvi {

namespace {

// Opaque aqua as ARGB; the check forces alpha to full first, so aqua matches whatever alpha the
// source holds.
constexpr QRgb kTransparentAqua = 0xFF00FFFF;

QImage Cell(const QImage& bitmap, const PieceCellGeometry& g, CellRef c) {
  // Cells form a regular grid of cellWidth by cellHeight; the copy is the cell at the given column
  // and row.
  return bitmap.copy(c.column * g.cellWidth, c.row * g.cellHeight, g.cellWidth, g.cellHeight);
}

// Two-row sets: aqua pixels are transparent.
QImage KeyOutAqua(QImage cell) {
  cell = cell.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < cell.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = 0; x < cell.width(); ++x) {
      // 0 is fully transparent.
      if ((line[x] | 0xFF000000) == kTransparentAqua) line[x] = 0;
    }
  }
  return cell;
}

// Four-row sets: a mask pixel that is black keeps the picture, any other is transparent.
QImage ApplyMask(QImage cell, const QImage& mask) {
  cell = cell.convertToFormat(QImage::Format_ARGB32);
  // The mask is read as RGB32 and only its colour bits are compared; any non-black mask pixel
  // clears the picture pixel.
  const QImage m = mask.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < cell.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
    const auto* maskLine = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < cell.width(); ++x) {
      if ((maskLine[x] & 0x00FFFFFF) != 0) line[x] = 0;
    }
  }
  return cell;
}

}  // namespace

std::optional<PieceImages> PieceImages::Cut(const QImage& bitmap) {
  const auto cells = PieceCellsOf(bitmap.width(), bitmap.height());
  if (bitmap.isNull() || !cells) return std::nullopt;
  PieceImages set;
  set.cells_ = *cells;
  // Image 0 is a fully transparent cell, used for empty entries and bad indices.
  set.images_[0] = QImage(cells->cellWidth, cells->cellHeight, QImage::Format_ARGB32);
  set.images_[0].fill(Qt::transparent);
  for (int i = 1; i < kPieceImageCount; ++i) {
    const auto source = PieceImageSourceOf(cells->format, i);
    // The header promises a source for each index 1..30, which is the range this loop covers.
    const QImage picture = Cell(bitmap, *cells, source->picture);
    set.images_[static_cast<std::size_t>(i)] =
        source->mask ? ApplyMask(picture, Cell(bitmap, *cells, *source->mask))
                     : KeyOutAqua(picture);
  }
  return set;
}

const QImage& PieceImages::Image(int index) const {
  // Out-of-range indices draw the empty image instead of reading past the array.
  if (index < 0 || index >= kPieceImageCount) return images_[0];
  return images_[static_cast<std::size_t>(index)];
}

BoardArtwork::BoardArtwork(std::filesystem::path programFolder)
    : folder_(std::move(programFolder)) {}

bool BoardArtwork::FileExists(const std::string& name) const {
  return FindProgramFile(folder_, name).has_value();
}

std::optional<QImage> BoardArtwork::Load(const std::string& name) const {
  const auto path = FindProgramFile(folder_, name);
  if (!path) return std::nullopt;
  // An unreadable or unsupported file gives a null image, reported as nullopt.
  QImage image(QString::fromStdString(path->string()));
  if (image.isNull()) return std::nullopt;
  return image;
}

ArtworkError BoardArtwork::LoadPieceSet(const std::string& fileName) {
  const auto bitmap = Load(fileName);
  if (!bitmap) return ArtworkError::kPieceSetMissing;
  auto set = PieceImages::Cut(*bitmap);
  if (!set) return ArtworkError::kPieceSetMissing;
  pieces_ = std::move(set);
  return ArtworkError::kNone;
}

ArtworkError BoardArtwork::LoadBackgrounds(LayoutSize layout, ColourSet colour) {
  const BoardBitmapNames names = BoardBitmapsFor(layout, colour);
  const auto board = Load(names.board);
  const auto stand = Load(names.stand);
  const auto moveList = Load(names.moveList);
  // The three backgrounds are checked before the button and panel names are looked up.
  if (!board || !stand || !moveList) return ArtworkError::kBoardMissing;
  const auto exists = [this](const std::string& n) { return FileExists(n); };
  // The button and panel names depend on which files exist, so their lookups get FileExists.
  const auto buttons = Load(ButtonBitmapFor(layout, colour, exists));
  const auto panel = Load(PanelBitmapFor(layout, colour, exists));
  if (!buttons || !panel) return ArtworkError::kPanelMissing;
  // Members change only after all five bitmaps have loaded.
  board_ = *board;
  stand_ = *stand;
  moveList_ = *moveList;
  buttons_ = *buttons;
  panel_ = *panel;
  return ArtworkError::kNone;
}

BoardGeometry BoardArtwork::Geometry() const {
  // Without a piece set the geometry uses a fixed cell size.
  if (!pieces_) return BoardGeometry(40, 45);
  return BoardGeometry(pieces_->Cells().cellWidth, pieces_->Cells().cellHeight);
}

QImage BoardArtwork::ButtonFace(int code, bool pressed) const {
  if (buttons_.isNull() || code < 0 || code >= kButtonFaceRows) return {};
  // Faces are equal cells: the row is the function code, column 0 the released face and the next
  // column the pressed one.
  const int w = buttons_.width() / kButtonFaceColumns, h = buttons_.height() / kButtonFaceRows;
  return buttons_.copy(pressed ? w : 0, code * h, w, h);
}

}  // namespace sorvi
