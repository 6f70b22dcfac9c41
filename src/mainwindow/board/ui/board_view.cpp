#include "mainwindow/board/ui/board_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "model/kif_data.h"

namespace sorvi {

BoardView::BoardView(std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), artwork_(std::move(programFolder)) {
  pieceSets_ = ReadPieceSetList(artwork_.ProgramFolder());
  glideTimer_.setInterval(kGlideStepMs);
  connect(&glideTimer_, &QTimer::timeout, this, &BoardView::GlideStep);
  position_.SetUpStandard('0');
  Rebuild();
}

ArtworkError BoardView::LoadPieceSet(const std::string& komaFile) {
  const ArtworkError e = artwork_.LoadPieceSet(komaFile);
  if (e != ArtworkError::kNone) return e;
  komaFile_ = komaFile;
  layout_ = artwork_.PieceLayout();
  Rebuild();
  return e;
}

ArtworkError BoardView::LoadBackgrounds() {
  const ArtworkError e = artwork_.LoadBackgrounds(layout_, colour_);
  setFixedSize(sizeHint());
  Rebuild();
  return e;
}

ArtworkError BoardView::SetLayout(LayoutSize layout) {
  const auto renamed = PieceFileForLayout(komaFile_, layout);
  if (!renamed || *renamed == komaFile_) return ArtworkError::kNone;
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
  if (index < 0 || index >= static_cast<int>(pieceSets_.size())) return ArtworkError::kNone;
  const std::string file = pieceSets_[static_cast<std::size_t>(index)].FileFor(layout_);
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

void BoardView::ShowPosition(const TKifData& kif) {
  FinishGlide();
  position_ = kif.pos;
  flipped_ = kif.flipped != 0;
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
  if (kif.currentMove < 1 || move == nullptr || move->piece < 1 || move->piece > kPieceCount) {
    return;
  }
  const PieceEntry& mover = position_.pieces[move->piece];
  if (smooth && mover.OnBoard()) {
    const GlideSquare from = move->IsDrop()
                                 ? HandStartSquare(kif.SideOfMove(kif.currentMove), move->fromRank)
                                 : GlideSquare{move->fromFile, move->fromRank};
    glideSteps_ = GlideSteps(from, {move->toFile, move->toRank}, flipped_, artwork_.Geometry());
    if (!glideSteps_.empty()) {
      const PieceKind before = move->promote ? Demote(mover.kind) : mover.kind;
      floating_.image = ImageIndexOf(before, flipped_);
      glideEntry_ = move->piece;
      glideIndex_ = 0;
      scene_.hiddenEntry = glideEntry_;
      GlideStep();
      glideTimer_.start();
      return;
    }
  }
  MarkLastMove(kif);
}

void BoardView::GlideStep() {
  if (glideIndex_ >= glideSteps_.size()) {
    FinishGlide();
    return;
  }
  const Pixel p = glideSteps_[glideIndex_++];
  floating_.at = {Placement().board.left + p.x, Placement().board.top + p.y};
  update();
}

void BoardView::FinishGlide() {
  if (glideEntry_ == 0) return;
  glideTimer_.stop();
  const int entry = glideEntry_;
  glideEntry_ = 0;
  glideSteps_.clear();
  scene_.hiddenEntry = 0;
  MarkSquare(entry, kLastMoveRed);
  Q_EMIT glideFinished();
}

void BoardView::MarkLastMove(const TKifData& kif) {
  const MoveRecord* move = kif.Move(kif.currentMove);
  if (kif.currentMove < 1 || move == nullptr) return;
  marks_.push_back({move->toFile, move->toRank, kLastMoveRed});
  RedrawAll();
}

void BoardView::MarkSquare(int pieceEntry, Rgb colour) {
  if (pieceEntry < 1 || pieceEntry > kPieceCount) return;
  const PieceEntry& p = position_.pieces[static_cast<std::size_t>(pieceEntry)];
  if (!p.OnBoard()) return;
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
  const int hidden = scene_.hiddenEntry;
  scene_ = BuildBoardScene(position_, flipped_, showUnusedStand_, artwork_.Geometry(), Placement());
  scene_.marks = marks_;
  scene_.hiddenEntry = hidden;
}

BoardPicture BoardView::Picture() const {
  BoardPicture picture{&scene_, &Placement(), flipped_ ? senteName_ : goteName_,
                       flipped_ ? goteName_ : senteName_, std::nullopt};
  if (glideEntry_ != 0) picture.floating = floating_;
  return picture;
}

QImage BoardView::RenderImage() const {
  const WindowLayout& l = Placement();
  QImage image(l.clientWidth, l.clientHeight, QImage::Format_RGB32);
  QPainter p(&image);
  PaintBoardPicture(p, artwork_, Picture());
  return image;
}

QSize BoardView::sizeHint() const { return {Placement().clientWidth, Placement().clientHeight}; }

void BoardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBoardPicture(p, artwork_, Picture());
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  const WindowLayout& l = Placement();
  const Pixel at{event->position().toPoint().x(), event->position().toPoint().y()};
  const BoardGeometry g = artwork_.Geometry();
  if (l.board.Contains(at)) {
    if (auto square = g.SquareAt({at.x - l.board.left, at.y - l.board.top}, flipped_)) {
      Q_EMIT squareClicked(square->first, square->second);
    }
    return;
  }
  const auto standKind = [&](const LayoutRect& r, StandPlace place,
                             bool holdsKing) -> std::optional<HandKind> {
    if (!r.Contains(at)) return std::nullopt;
    const StandMetrics m{r.width, g.Cw(), g.Ch(), holdsKing};
    return HandKindAt(place, {at.x - r.left, at.y - r.top}, m, r.height);
  };
  const auto kingIn = [&](std::uint8_t location) {
    for (int e = 1; e <= kPieceCount; ++e) {
      const PieceEntry& p = position_.pieces[static_cast<std::size_t>(e)];
      if (p.active && p.location == location && p.rank == hand::kKing) return true;
    }
    return false;
  };
  if (showUnusedStand_ && l.unusedStand.Contains(at)) {
    if (auto k = standKind(l.unusedStand, StandPlace::kBottom, kingIn(location::kPieceBox))) {
      Q_EMIT pieceBoxClicked(*k);
    }
    return;
  }
  const Side bottomSide = flipped_ ? 2 : 1;
  const Side topSide = 3 - bottomSide;
  const auto handLocation = [](Side s) {
    return s == 1 ? location::kSide1Hand : location::kSide2Hand;
  };
  if (auto k = standKind(l.bottomStand, StandPlace::kBottom, kingIn(handLocation(bottomSide)))) {
    Q_EMIT handClicked(bottomSide, *k);
  } else if (auto k2 = standKind(l.topStand, StandPlace::kTop, kingIn(handLocation(topSide)))) {
    Q_EMIT handClicked(topSide, *k2);
  }
}

}  // namespace sorvi
