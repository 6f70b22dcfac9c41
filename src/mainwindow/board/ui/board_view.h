// The board view of the main window: board, both piece stands, the unused-piece stand
// while a position is edited, the players' names, and the backgrounds of the move list
// and the operation panel that the main window places over it.
//
// The view draws a copy of the game's position and reports clicks as intent signals;
// it never changes the game record. It has its layout's size, or, fitted to the window,
// any size: then one picture is drawn at a scale factor (ViewScale) and clicks are
// mapped back through the same factor.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/board/artwork_files.h"
#include "mainwindow/board/board_hit.h"
#include "mainwindow/board/board_scene.h"
#include "mainwindow/board/piece_set_list.h"
#include "mainwindow/board/ui/board_artwork.h"
#include "mainwindow/board/ui/board_painter.h"
#include "mainwindow/board/view_scale.h"

namespace sorvi {

class TKifData;

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(std::filesystem::path programFolder, QWidget* parent = nullptr);

  // --- artwork -------------------------------------------------------------------
  // Loads the piece set named by Koma; the layout follows its cell width.
  ArtworkError LoadPieceSet(const std::string& komaFile);
  // Board, stands, move list, buttons and panel of the current layout and colour set.
  ArtworkError LoadBackgrounds();
  // Layout change: the piece file's layout letter is replaced and everything reloaded.
  // When the new piece set cannot be loaded the old one stays and the error is returned.
  ArtworkError SetLayout(LayoutSize layout);
  ArtworkError SetColourSet(ColourSet colour);
  // Piece set change to line index of KOMATYPE.DAT, in the current layout.
  ArtworkError SetPieceSet(int index);

  const std::string& PieceFile() const { return komaFile_; }
  LayoutSize Layout() const { return layout_; }
  ColourSet Colour() const { return colour_; }
  const WindowLayout& Placement() const { return WindowLayoutOf(layout_); }
  const PieceSetList& PieceSets() const { return pieceSets_; }
  bool LargeLayoutAvailable() const;
  const BoardArtwork& Artwork() const { return artwork_; }

  // --- fitting the window -------------------------------------------------------------
  // On: the view takes any size and draws the standard layout scaled to it (the large one
  // when the view's device pixels exceed the standard picture). Off: the view has its
  // layout's fixed size.
  void SetFitToWindow(bool fit);
  bool FitsWindow() const { return fit_; }
  const ViewScale& Scale() const { return scale_; }
  // A layout rectangle (or point) in the view's pixels.
  QRect ToView(const LayoutRect& r) const;
  QPoint ToView(Pixel p) const;
  // One face of the button bitmap at the view's scale, sharp at the screen's pixel ratio.
  QImage ButtonFace(int code, bool pressed) const;
  // The smallest fitted view: half the standard picture.
  static constexpr QSize kMinimumFittedSize{399, 236};

  // --- drawing --------------------------------------------------------------------
  // Draws the game's current position (RedrawAll) and clears the square marks.
  void ShowPosition(const TKifData& kif);
  void RedrawAll();
  // After StepForward: shows the current move, gliding when smooth, then frames its
  // destination in red.
  void ShowMove(const TKifData& kif, bool smooth);
  // Frames the destination of the current move in red (nothing at the start position).
  void MarkLastMove(const TKifData& kif);
  // Frames the square of a piece on the board.
  void MarkSquare(int pieceEntry, Rgb colour);
  void ClearMarks();
  void SetNames(const QString& sente, const QString& gote);
  void SetUnusedStandShown(bool shown);

  // A piece picked up with the mouse: hidden in its place and drawn under the cursor
  // until EndCarry().
  void CarryPiece(int pieceEntry);
  void EndCarry();
  int CarriedPiece() const { return carriedEntry_; }
  // What lies under a point of the view.
  BoardHit HitAt(QPointF at) const;

  bool IsGliding() const { return glideTimer_.isActive(); }
  void FinishGlide();
  static constexpr int kGlideStepMs = 15;

  // The picture as the window shows it, drawn by the shared paint routine.
  QImage RenderImage() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void squareClicked(int file, int rank);
  void handClicked(int side, int handKind);
  void pieceBoxClicked(int handKind);
  void glideFinished();
  // Every press and release of a mouse button, with what lies under it.
  void pressed(const sorvi::BoardHit& hit, Qt::MouseButton button);
  void released(const sorvi::BoardHit& hit, Qt::MouseButton button);
  // The picture's layout or scale has changed: the controls laid over it follow.
  void placementChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rebuild();
  void Refit();
  void FollowFitLayout();
  void UpdateScale();
  void GlideStep();
  BoardPicture Picture() const;

  BoardArtwork artwork_;
  PieceSetList pieceSets_;
  std::string komaFile_;
  LayoutSize layout_ = LayoutSize::kStandard;
  ColourSet colour_ = ColourSet::kHighColour;
  bool fit_ = false;
  bool largeAvailable_ = false;  // looked up when fitting starts
  double fittedRatio_ = 1.0;     // the devicePixelRatio the fitted layout was chosen for
  ViewScale scale_;

  Position position_;
  bool flipped_ = false;
  bool showUnusedStand_ = false;
  std::vector<SquareMark> marks_;
  BoardScene scene_;
  QString senteName_, goteName_;

  QTimer glideTimer_;
  std::vector<Pixel> glideSteps_;
  std::size_t glideIndex_ = 0;
  FloatingPiece floating_;
  int glideEntry_ = 0;
  int carriedEntry_ = 0;
  FloatingPiece carried_;
};

}  // namespace sorvi
