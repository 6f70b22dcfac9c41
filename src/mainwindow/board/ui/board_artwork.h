// The bitmaps of the board view, loaded from the program folder: the 31 piece images cut
// from a piece-set bitmap, the board, stand and move-list backgrounds, and the button
// faces and panel of the operation buttons.
#pragma once

#include <QImage>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "mainwindow/board/artwork_files.h"
#include "mainwindow/board/board_geometry.h"

namespace sorvi {

class PieceImages {
 public:
  // nullopt when the picture is too small for a cell.
  static std::optional<PieceImages> Cut(const QImage& bitmap);
  const QImage& Image(int index) const;  // 0..30; image 0 is empty
  const PieceCellGeometry& Cells() const { return cells_; }

 private:
  PieceCellGeometry cells_;
  std::array<QImage, kPieceImageCount> images_;
};

class BoardArtwork {
 public:
  explicit BoardArtwork(std::filesystem::path programFolder);

  const std::filesystem::path& ProgramFolder() const { return folder_; }
  bool FileExists(const std::string& name) const;

  // Loads a piece set; on failure the loaded set stays as it was.
  ArtworkError LoadPieceSet(const std::string& fileName);
  // Board, stand and move list, then buttons and panel, for a layout and colour set. On
  // failure the loaded bitmaps stay as they were.
  ArtworkError LoadBackgrounds(LayoutSize layout, ColourSet colour);

  bool HasPieceSet() const { return pieces_.has_value(); }
  const PieceImages& Pieces() const { return *pieces_; }
  BoardGeometry Geometry() const;
  LayoutSize PieceLayout() const {
    return LayoutOfCellWidth(pieces_ ? pieces_->Cells().cellWidth : 0);
  }

  const QImage& Board() const { return board_; }
  const QImage& Stand() const { return stand_; }
  const QImage& MoveList() const { return moveList_; }
  const QImage& Panel() const { return panel_; }
  // One face of the button bitmap: row = function code 0..24; empty for a bad code.
  QImage ButtonFace(int code, bool pressed) const;

 private:
  std::optional<QImage> Load(const std::string& name) const;

  std::filesystem::path folder_;
  std::optional<PieceImages> pieces_;
  QImage board_, stand_, moveList_, buttons_, panel_;
};

}  // namespace sorvi
