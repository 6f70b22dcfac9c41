/*
 * Keeps its own copy of the position, orientation and square marks, and Rebuild turns them into
 * scene_. Picture() hands that scene, the names and any floating piece to the shared paint
 * routine, which both paintEvent and RenderImage call. Loading artwork sets layout_, and every
 * placement follows from it. In fit mode Refit first picks the layout, then UpdateScale recomputes
 * the factor. A glide steps glideTimer_ through precomputed offsets and a carry follows the mouse;
 * both hide their piece through scene_.hiddenEntry, which Rebuild keeps across rebuilds.
 */
#include "mainwindow/board/ui/board_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "mainwindow/board/board_hit.h"
#include "model/kif_data.h"

namespace sorvi {

BoardView::BoardView(std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), artwork_(std::move(programFolder)) {
  pieceSets_ = ReadPieceSetList(artwork_.ProgramFolder());
  glideTimer_.setInterval(kGlideStepMs);
  connect(&glideTimer_, &QTimer::timeout, this, &BoardView::GlideStep);
  // A start position so the view has something to draw before ShowPosition is first called.
  position_.SetUpStandard('0');
  Rebuild();
}

ArtworkError BoardView::LoadPieceSet(const std::string& komaFile) {
  const ArtworkError e = artwork_.LoadPieceSet(komaFile);
  // komaFile_ and layout_ change only after a successful load.
  if (e != ArtworkError::kNone) return e;
  komaFile_ = komaFile;
  // The layout is taken from the loaded piece set, so every later Placement() follows the pieces.
  layout_ = artwork_.PieceLayout();
  Rebuild();
  return e;
}

ArtworkError BoardView::LoadBackgrounds() {
  const ArtworkError e = artwork_.LoadBackgrounds(layout_, colour_);
  // The size, scale and scene follow the layout even when a background fails to load; the error is
  // only passed on.
  if (!fit_) setFixedSize(sizeHint());
  UpdateScale();
  Rebuild();
  return e;
}

ArtworkError BoardView::SetLayout(LayoutSize layout) {
  const auto renamed = PieceFileForLayout(komaFile_, layout);
  // No renamed file, or the same file, means there is nothing to change, which counts as success.
  if (!renamed || *renamed == komaFile_) return ArtworkError::kNone;
  // The glide's steps were computed from the old geometry, so it is finished before the reload.
  FinishGlide();
  const ArtworkError e = LoadPieceSet(*renamed);
  if (e != ArtworkError::kNone) return e;
  return LoadBackgrounds();
}

ArtworkError BoardView::SetColourSet(ColourSet colour) {
  colour_ = colour;
  return LoadBackgrounds();
}

ArtworkError BoardView::SetPieceSet(int index) {
  // An index outside the list is ignored and reported as success.
  if (index < 0 || index >= static_cast<int>(pieceSets_.size())) return ArtworkError::kNone;
  const std::string file = pieceSets_[static_cast<std::size_t>(index)].FileFor(layout_);
  // An empty name means the set has no file for the current layout.
  if (file.empty()) return ArtworkError::kPieceSetMissing;
  FinishGlide();
  const ArtworkError e = LoadPieceSet(file);
  if (e != ArtworkError::kNone) return e;
  return LoadBackgrounds();
}

bool BoardView::LargeLayoutAvailable() const {
  return sorvi::LargeLayoutAvailable(
      pieceSets_, [this](const std::string& name) { return artwork_.FileExists(name); });
}

void BoardView::SetFitToWindow(bool fit) {
  fit_ = fit;
  if (fit) {
    // Cached here so resizes do not repeat the file lookups.
    largeAvailable_ = LargeLayoutAvailable();
    setMinimumSize(kMinimumFittedSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  } else {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFixedSize(sizeHint());
  }
  Refit();
}

void BoardView::Refit() {
  // The layout is chosen before the scale, because the scale is computed from that layout's
  // picture size.
  if (fit_) FollowFitLayout();
  UpdateScale();
  // Emitted on every refit, so also on every resize.
  Q_EMIT placementChanged();
}

// The artwork closest above the view's device pixels; when its bitmaps cannot be loaded
// the layout shown is scaled instead.
void BoardView::FollowFitLayout() {
  // Remembered so paintEvent can notice a move to a screen with another pixel ratio.
  fittedRatio_ = devicePixelRatioF();
  const LayoutSize wanted = FitLayoutFor(width(), height(), fittedRatio_, largeAvailable_);
  if (wanted == layout_ || komaFile_.empty()) return;
  const LayoutSize before = layout_;
  // A failure in LoadPieceSet leaves layout_ unchanged and needs no undo. A failure in
  // LoadBackgrounds comes after layout_ has changed, so the old layout is loaded back.
  if (SetLayout(wanted) != ArtworkError::kNone && layout_ != before) SetLayout(before);
}

void BoardView::UpdateScale() {
  const WindowLayout& l = Placement();
  // Outside fit mode the picture is drawn 1:1 at the origin.
  scale_ = fit_ ? FitPicture(width(), height(), l.clientWidth, l.ViewHeight()) : ViewScale{};
  update();
}

QRect BoardView::ToView(const LayoutRect& r) const {
  const LayoutRect v = scale_.ToView(r);
  return {v.left, v.top, v.width, v.height};
}

// A zero-size rectangle passes the point through the same edge rounding that rectangles use.
QPoint BoardView::ToView(Pixel p) const { return ToView(LayoutRect{p.x, p.y, 0, 0}).topLeft(); }

QImage BoardView::ButtonFace(int code, bool pressed) const {
  QImage face = artwork_.ButtonFace(code, pressed);
  if (face.isNull() || scale_.IsIdentity()) return face;
  const double ratio = devicePixelRatioF();
  // The size comes from ToView so the face matches its button's rectangle exactly. For example, a
  // 78x38 face at factor 0.5 becomes 39x19 view pixels, which is 78x38 device pixels at ratio 2.
  const QSize size = ToView(LayoutRect{0, 0, face.width(), face.height()}).size() * ratio;
  face = face.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Tagging the ratio keeps the logical size at the view size while keeping every device pixel.
  face.setDevicePixelRatio(ratio);
  return face;
}

void BoardView::ShowPosition(const TKifData& kif) {
  FinishGlide();
  position_ = kif.pos;
  flipped_ = kif.flipped != 0;
  // Marks from the previous position are dropped.
  marks_.clear();
  RedrawAll();
}

void BoardView::RedrawAll() {
  Rebuild();
  update();
}

void BoardView::ShowMove(const TKifData& kif, bool smooth) {
  ShowPosition(kif);
  const MoveRecord* move = kif.Move(kif.currentMove);
  // At the start position, or with a piece entry out of range, the position is shown with no red
  // frame.
  if (kif.currentMove < 1 || move == nullptr || move->piece < 1 || move->piece > kPieceCount) {
    return;
  }
  const PieceEntry& mover = position_.pieces[move->piece];
  // Only a piece standing on the board in the shown position glides.
  if (smooth && mover.OnBoard()) {
    // A drop starts from a hand square found from the side that moved and fromRank.
    const GlideSquare from = move->IsDrop()
                                 ? HandStartSquare(kif.SideOfMove(kif.currentMove), move->fromRank)
                                 : GlideSquare{move->fromFile, move->fromRank};
    glideSteps_ = GlideSteps(from, {move->toFile, move->toRank}, flipped_, artwork_.Geometry());
    if (!glideSteps_.empty()) {
      // The piece glides with its face from before promotion and changes face only when it lands.
      const PieceKind before = move->promote ? Demote(mover.kind) : mover.kind;
      floating_.image = ImageIndexOf(before, flipped_);
      glideEntry_ = move->piece;
      glideIndex_ = 0;
      // Hides the piece on its destination square while its floating copy moves.
      scene_.hiddenEntry = glideEntry_;
      // The first step is placed at once, so no frame shows the floating piece at a stale point.
      GlideStep();
      glideTimer_.start();
      return;
    }
  }
  // Without a glide the destination is framed now; after a glide FinishGlide frames it.
  MarkLastMove(kif);
}

void BoardView::GlideStep() {
  // The tick after the last step ends the glide, so the piece rests on its final step for one
  // interval.
  if (glideIndex_ >= glideSteps_.size()) {
    FinishGlide();
    return;
  }
  const Pixel p = glideSteps_[glideIndex_++];
  // Steps are offsets from the board's top-left corner in layout pixels.
  floating_.at = {Placement().board.left + p.x, Placement().board.top + p.y};
  update();
}

void BoardView::FinishGlide() {
  // A zero entry means no glide is running, so callers may call this at any time.
  if (glideEntry_ == 0) return;
  glideTimer_.stop();
  const int entry = glideEntry_;
  glideEntry_ = 0;
  glideSteps_.clear();
  // This must be cleared before MarkSquare, whose Rebuild would otherwise keep the piece hidden.
  scene_.hiddenEntry = 0;
  MarkSquare(entry, kLastMoveRed);
  // Also emitted when a new position or artwork load cuts a glide short.
  Q_EMIT glideFinished();
}

void BoardView::MarkLastMove(const TKifData& kif) {
  const MoveRecord* move = kif.Move(kif.currentMove);
  if (kif.currentMove < 1 || move == nullptr) return;
  // Marks pile up until ShowPosition or ClearMarks.
  marks_.push_back({move->toFile, move->toRank, kLastMoveRed});
  RedrawAll();
}

void BoardView::MarkSquare(int pieceEntry, Rgb colour) {
  if (pieceEntry < 1 || pieceEntry > kPieceCount) return;
  const PieceEntry& p = position_.pieces[static_cast<std::size_t>(pieceEntry)];
  if (!p.OnBoard()) return;
  // The piece's location gives the file of its square.
  marks_.push_back({p.location, p.rank, colour});
  RedrawAll();
}

void BoardView::ClearMarks() {
  marks_.clear();
  RedrawAll();
}

void BoardView::SetNames(const QString& sente, const QString& gote) {
  senteName_ = sente;
  goteName_ = gote;
  update();
}

void BoardView::SetUnusedStandShown(bool shown) {
  showUnusedStand_ = shown;
  RedrawAll();
}

void BoardView::Rebuild() {
  // BuildBoardScene makes a fresh scene, so the hidden piece is saved first; a carried piece takes
  // precedence over a gliding one.
  const int hidden = carriedEntry_ != 0 ? carriedEntry_ : scene_.hiddenEntry;
  scene_ = BuildBoardScene(position_, flipped_, showUnusedStand_, artwork_.Geometry(), Placement());
  scene_.marks = marks_;
  scene_.hiddenEntry = hidden;
}

BoardPicture BoardView::Picture() const {
  // The bottom of the picture shows sente unless the board is flipped.
  BoardPicture picture{&scene_, &Placement(), flipped_ ? senteName_ : goteName_,
                       flipped_ ? goteName_ : senteName_, std::nullopt};
  if (glideEntry_ != 0) picture.floating = floating_;
  // CarryPiece finishes any glide, so at most one of these is set in practice.
  if (carriedEntry_ != 0) picture.floating = carried_;
  return picture;
}

QImage BoardView::RenderImage() const {
  const WindowLayout& l = Placement();
  // The image is drawn in layout pixels, whatever scale the view has.
  QImage image(l.clientWidth, l.ViewHeight(), QImage::Format_RGB32);
  QPainter p(&image);
  PaintBoardPicture(p, artwork_, Picture());
  return image;
}

QSize BoardView::sizeHint() const { return {Placement().clientWidth, Placement().ViewHeight()}; }

QSize BoardView::minimumSizeHint() const { return fit_ ? kMinimumFittedSize : sizeHint(); }

void BoardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Refit();
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The refit is deferred, because changing the layout inside a paint would repaint mid-paint.
  if (fit_ && devicePixelRatioF() != fittedRatio_) {
    // Moved to a screen of another pixel ratio: the artwork may no longer be the sharpest.
    QTimer::singleShot(0, this, &BoardView::Refit);
  }
  if (!scale_.IsIdentity()) {
    // Fills the bands that a fitted picture leaves on either side.
    p.fillRect(rect(), BoardViewBackground());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translate, then scale: the layout point (x, y) lands at (left + x·factor, top + y·factor),
    // the inverse of ViewScale::ToLayout.
    p.translate(scale_.left, scale_.top);
    p.scale(scale_.factor, scale_.factor);
  }
  PaintBoardPicture(p, artwork_, Picture());
}

BoardHit BoardView::HitAt(QPointF at) const {
  const BoardGeometry g = artwork_.Geometry();
  // Hit testing uses the same position, flags, layout and scale as drawing, so clicks match what
  // is shown.
  return HitTest({position_, flipped_, showUnusedStand_, g, Placement(), scale_}, at.x(), at.y());
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  const BoardHit hit = HitAt(event->position());
  // Every button reports its press; only the left button goes on to produce the intent signals.
  Q_EMIT pressed(hit, event->button());
  if (event->button() != Qt::LeftButton) return;
  switch (hit.target) {
    case BoardHit::Target::kSquare:
      Q_EMIT squareClicked(hit.file, hit.rank);
      break;
    case BoardHit::Target::kHand:
      Q_EMIT handClicked(hit.side, hit.handKind);
      break;
    case BoardHit::Target::kPieceBox:
      Q_EMIT pieceBoxClicked(hit.handKind);
      break;
    case BoardHit::Target::kNothing:
      break;
  }
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  Q_EMIT released(HitAt(event->position()), event->button());
  QWidget::mouseReleaseEvent(event);  // the window's right-click commands see it too
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  if (carriedEntry_ == 0) return;
  const Pixel at = scale_.ToLayout(event->position().x(), event->position().y());
  const BoardGeometry g = artwork_.Geometry();
  // carried_.at is the piece's top-left, so half a cell is subtracted to keep the cursor at its
  // centre.
  carried_.at = {at.x - g.CellWidth() / 2, at.y - g.CellHeight() / 2};
  update();
}

void BoardView::CarryPiece(int pieceEntry) {
  if (pieceEntry < 1 || pieceEntry > kPieceCount) return;
  FinishGlide();
  carriedEntry_ = pieceEntry;
  const PieceEntry& p = position_.pieces[static_cast<std::size_t>(pieceEntry)];
  carried_.image = ImageIndexOf(p.kind, flipped_);
  // Starts from where the scene drew the piece, so it does not jump when picked up.
  const PieceEntry& drawn = scene_.position.pieces[static_cast<std::size_t>(pieceEntry)];
  carried_.at = {drawn.x, drawn.y};
  scene_.hiddenEntry = pieceEntry;
  // Move events then arrive even with no button held.
  setMouseTracking(true);
  update();
}

void BoardView::EndCarry() {
  if (carriedEntry_ == 0) return;
  carriedEntry_ = 0;
  scene_.hiddenEntry = 0;
  setMouseTracking(false);
  update();
}

}  // namespace sorvi
