// Piece sets: pentagon pieces with the kanji, promoted pieces in red, drawn from the
// IPAex fonts and laid out in the two bitmap formats the board view reads.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace sorvi::artwork {

struct PieceStyle {
  QString family;    // font family of the kanji
  QColor faceLight;  // top-left of the face
  QColor faceDark;   // bottom-right of the face
  QColor ink;
  QColor promotedInk;
  QColor backdrop;  // wood tone the soft edges are blended with
};

// One piece, side-1 kind 1..14 (secondKing: the 王 design), upright or turned round,
// anti-aliased on a transparent cell.
QImage PieceCell(int cellWidth, int cellHeight, int kind, bool secondKing, bool turned,
                 const PieceStyle& style);

// 16 x 2 cells on aqua: row 0 upright kinds 1..14 and the second king, row 1 turned.
QImage TwoRowSet(int cellWidth, int cellHeight, const PieceStyle& style);
// 14 x 4 cells: upright, turned, and their masks (black = piece).
QImage FourRowSet(int cellWidth, int cellHeight, const PieceStyle& style);

}  // namespace sorvi::artwork
