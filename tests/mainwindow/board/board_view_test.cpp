// The board view drawn offscreen from the generated artwork: every square of a start
// position must show exactly the piece the position holds, at SquareOrigin, in each
// layout, turned round or not; moves get the red frame; clicks come back as squares.
// Set SORVI_SCREENSHOT_DIR to keep one picture per layout.
#include "mainwindow/board/ui/board_view.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <string>
#include <vector>

#include "../screenshot.h"
#include "mainwindow/board/ui/form_koma.h"
#include "model/kif_data.h"

namespace {

using namespace sorvi;

const std::filesystem::path kProgramDir = SORVI_PROGRAM_DIR;

struct LayoutCase {
  LayoutSize layout;
  const char* koma;
  const char* screenshot;
};
const std::vector<LayoutCase> kLayouts = {{LayoutSize::kLarge, "KOMA1E.BMP", "board_large"},
                                          {LayoutSize::kStandard, "KOMA1L.BMP", "board_standard"},
                                          {LayoutSize::kSmall, "KOMA2S.BMP", "board_small"}};

// The piece image laid over the clean board, as the square must look.
QImage Expected(const QImage& background, QPoint at, const QImage& piece) {
  QImage out = background.copy(QRect(at, piece.size())).convertToFormat(QImage::Format_RGB32);
  QPainter p(&out);
  p.drawImage(0, 0, piece);
  return out;
}

// Compares a cell without its outer 4 pixels (star points may reach into the corners).
bool SameInterior(const QImage& shown, QPoint at, const QImage& expected) {
  for (int y = 4; y < expected.height() - 4; ++y) {
    for (int x = 4; x < expected.width() - 4; ++x) {
      if (shown.pixel(at.x() + x, at.y() + y) != expected.pixel(x, y)) return false;
    }
  }
  return true;
}

void Play(TKifData& kif, const std::vector<const char*>& codes) {
  for (const char* code : codes) {
    QVERIFY(kif.ResolveMoveCode(code, kif.SideOfMove(kif.moveCount + 1), 0).has_value());
    QVERIFY(kif.StepForward());
  }
}

}  // namespace

class BoardViewTest : public QObject {
  Q_OBJECT
 private:
  static void Load(BoardView& view, const char* koma) {
    QCOMPARE(view.LoadPieceSet(koma), ArtworkError::kNone);
    QCOMPARE(view.LoadBackgrounds(), ArtworkError::kNone);
  }

  // Every square, empty or not, against the clean board with the position's piece on it.
  static void CheckBoard(const BoardView& view, const TKifData& kif, const QImage& shown) {
    const BoardArtwork& art = view.Artwork();
    const BoardGeometry g = art.Geometry();
    const LayoutRect& board = view.Placement().board;
    const bool flipped = kif.flipped != 0;
    for (int file = 1; file <= 9; ++file) {
      for (int rank = 1; rank <= 9; ++rank) {
        const Pixel o = g.SquareOrigin(file, rank, flipped);
        const QImage piece = art.Pieces().Image(ImageIndexOf(kif.pos.At(file, rank), flipped));
        const QImage expected = Expected(art.Board(), QPoint(o.x, o.y), piece);
        if (!SameInterior(shown, QPoint(board.left + o.x, board.top + o.y), expected)) {
          QFAIL(qPrintable(QString("square %1%2 flipped=%3").arg(file).arg(rank).arg(flipped)));
        }
      }
    }
  }

  static bool IsRed(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 0, 0);
  }

  static bool HasFrame(const BoardView& view, int file, int rank, bool flipped) {
    const BoardGeometry::Frame f = view.Artwork().Geometry().SquareFrame(file, rank, flipped);
    const QImage image = view.RenderImage();
    const int dx = view.Placement().board.left, dy = view.Placement().board.top;
    const int midX = (f.left + f.right) / 2, midY = (f.top + f.bottom) / 2;
    return IsRed(image, dx + midX, dy + f.top) && IsRed(image, dx + midX, dy + f.bottom) &&
           IsRed(image, dx + f.left, dy + midY) && IsRed(image, dx + f.right, dy + midY);
  }

 private Q_SLOTS:
  void startPositionsInEveryLayout() {
    for (const LayoutCase& c : kLayouts) {
      BoardView view(kProgramDir);
      Load(view, c.koma);
      QCOMPARE(view.Layout(), c.layout);
      QCOMPARE(view.size(), QSize(view.Placement().clientWidth, view.Placement().ViewHeight()));
      // Even game, 香落ち, 二枚落ち and 歩三兵 (three pawns in the giver's hand), both ways up.
      for (const int handicap : {0, 1, 5, 12}) {
        for (const bool flipped : {false, true}) {
          TKifData kif;
          kif.ResetHeader(handicap);
          kif.SetUpStandard();
          kif.flipped = flipped ? 1 : 0;
          view.ShowPosition(kif);
          CheckBoard(view, kif, view.RenderImage());
        }
      }
    }
  }

  void handicapSquaresAreEmptyAndKingsSwapDesign() {
    BoardView view(kProgramDir);
    Load(view, "KOMA1L.BMP");
    TKifData kif;
    kif.ResetHeader(1);  // 香落ち: side 2's lance on 1一 is gone
    kif.SetUpStandard();
    view.ShowPosition(kif);
    const QImage shown = view.RenderImage();
    const BoardArtwork& art = view.Artwork();
    const Pixel o = art.Geometry().SquareOrigin(1, 1, false);
    QCOMPARE(o, (Pixel{8 * 42 + 7, 19}));
    const QPoint at(view.Placement().board.left + o.x, view.Placement().board.top + o.y);
    QVERIFY(SameInterior(shown, at, Expected(art.Board(), {o.x, o.y}, art.Pieces().Image(0))));
    // The second king design differs from the first, so the swap is visible.
    QVERIFY(art.Pieces().Image(14) != art.Pieces().Image(kSide2KingUprightImage));
  }

  void standsShowHandsWithOverlap() {
    for (const LayoutCase& c : kLayouts) {
      BoardView view(kProgramDir);
      Load(view, c.koma);
      TKifData kif;
      kif.ResetHeader(12);  // 歩三兵
      kif.SetUpStandard();
      view.ShowPosition(kif);
      const QImage shown = view.RenderImage();
      const BoardArtwork& art = view.Artwork();
      const LayoutRect& top = view.Placement().topStand;
      const auto placed =
          LayOutStand(StandPlace::kTop, {34, 33, 32}, kif.pos, top.width, art.Geometry());
      QCOMPARE(placed.size(), std::size_t{3});
      QCOMPARE(placed.front().entry, 34);  // the highest number sits at the origin
      // The whole stand: its background with the pawns drawn in order, overlapping.
      QImage expected =
          art.Stand().copy(0, 0, top.width, top.height).convertToFormat(QImage::Format_RGB32);
      QPainter p(&expected);
      for (const StandPiece& sp : placed) {
        p.drawImage(sp.at.x, sp.at.y, art.Pieces().Image(15));
      }
      p.end();
      QCOMPARE(shown.copy(top.left, top.top, top.width, top.height), expected);
      const LayoutRect& bottom = view.Placement().bottomStand;
      QCOMPARE(shown.copy(bottom.left, bottom.top, bottom.width, bottom.height),
               art.Stand()
                   .copy(0, 0, bottom.width, bottom.height)
                   .convertToFormat(QImage::Format_RGB32));
    }
  }

  void moveGetsRedFrameAndGlides() {
    BoardView view(kProgramDir);
    Load(view, "KOMA1L.BMP");
    TKifData kif;
    kif.ResetHeader(0);
    kif.SetUpStandard();
    view.ShowPosition(kif);
    QVERIFY(!HasFrame(view, 7, 6, false));
    Play(kif, {"7776 "});
    view.ShowMove(kif, false);
    QVERIFY(HasFrame(view, 7, 6, false));
    CheckBoard(view, kif, view.RenderImage());

    // A capture with promotion, gliding: the mover is hidden until it arrives.
    Play(kif, {"3334 ", "8822+"});
    QSignalSpy finished(&view, &BoardView::glideFinished);
    view.ShowMove(kif, true);
    QVERIFY(view.IsGliding());
    QVERIFY(!HasFrame(view, 2, 2, false));
    QVERIFY(finished.wait(2000));
    QVERIFY(!view.IsGliding());
    QVERIFY(HasFrame(view, 2, 2, false));
    CheckBoard(view, kif, view.RenderImage());

    // Turned round the frame follows the square.
    kif.flipped = 1;
    view.ShowPosition(kif);
    view.MarkLastMove(kif);
    QVERIFY(HasFrame(view, 2, 2, true));
    QVERIFY(!HasFrame(view, 2, 2, false));
  }

  void newPositionEndsAGlide() {
    BoardView view(kProgramDir);
    Load(view, "KOMA1S.BMP");
    TKifData kif;
    kif.ResetHeader(0);
    kif.SetUpStandard();
    Play(kif, {"7776 "});
    view.ShowMove(kif, true);
    QVERIFY(view.IsGliding());
    kif.StepBack();
    view.ShowPosition(kif);
    QVERIFY(!view.IsGliding());
    CheckBoard(view, kif, view.RenderImage());
  }

  void clicksReportSquaresAndHands() {
    BoardView view(kProgramDir);
    Load(view, "KOMA1L.BMP");
    TKifData kif;
    kif.ResetHeader(0);
    kif.SetUpStandard();
    Play(kif, {"7776 ", "3334 ", "8822+", "3122 "});  // side 1 holds a bishop
    view.ShowPosition(kif);
    QSignalSpy squares(&view, &BoardView::squareClicked);
    QSignalSpy hands(&view, &BoardView::handClicked);
    const LayoutRect& board = view.Placement().board;
    const BoardGeometry g = view.Artwork().Geometry();
    const auto centre = [&](int file, int rank, bool flipped) {
      const Pixel o = g.SquareOrigin(file, rank, flipped);
      return QPoint(board.left + o.x + g.CellWidth() / 2, board.top + o.y + g.CellHeight() / 2);
    };
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(7, 7, false));
    QCOMPARE(squares.takeFirst(), (QVariantList{7, 7}));
    const LayoutRect& bottom = view.Placement().bottomStand;
    const Pixel bishop =
        HandOrigin(StandPlace::kBottom, hand::kBishop, {bottom.width, g.Cw(), g.Ch(), false});
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      QPoint(bottom.left + bishop.x + 5, bottom.top + bishop.y + 5));
    QCOMPARE(hands.takeFirst(), (QVariantList{1, int{hand::kBishop}}));

    kif.flipped = 1;
    view.ShowPosition(kif);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(7, 7, true));
    QCOMPARE(squares.takeFirst(), (QVariantList{7, 7}));
    // Turned round, side 2 sits at the bottom.
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      QPoint(bottom.left + bishop.x + 5, bottom.top + bishop.y + 5));
    QCOMPARE(hands.takeFirst(), (QVariantList{2, int{hand::kBishop}}));
  }

  void layoutColourAndPieceSetChanges() {
    BoardView view(kProgramDir);
    Load(view, "KOMA1L.BMP");
    QCOMPARE(view.SetLayout(LayoutSize::kSmall), ArtworkError::kNone);
    QCOMPARE(view.PieceFile(), std::string("KOMA1S.BMP"));
    QCOMPARE(view.Layout(), LayoutSize::kSmall);
    QCOMPARE(view.size(), QSize(640, 384));  // the status bar has the rest of 640 x 404
    QCOMPARE(view.SetLayout(LayoutSize::kLarge), ArtworkError::kNone);
    QCOMPARE(view.size(), QSize(1020, 620));
    QVERIFY(view.LargeLayoutAvailable());

    const QImage high = view.Artwork().Board();
    QCOMPARE(view.SetColourSet(ColourSet::kTwoFiftySix), ArtworkError::kNone);
    QCOMPARE(view.Artwork().Board().format(), QImage::Format_Indexed8);
    QCOMPARE(view.Artwork().Board().size(), high.size());

    QCOMPARE(view.SetPieceSet(1), ArtworkError::kNone);
    QCOMPARE(view.PieceFile(), std::string("KOMA2E.BMP"));
    QCOMPARE(view.SetPieceSet(2), ArtworkError::kNone);  // the four-row set
    QCOMPARE(view.Artwork().Pieces().Cells().format, PieceSetFormat::kFourRow);
    QCOMPARE(view.Layout(), LayoutSize::kLarge);
    TKifData kif;
    kif.ResetHeader(0);
    kif.SetUpStandard();
    view.ShowPosition(kif);
    CheckBoard(view, kif, view.RenderImage());
  }

  // Fitted, the view takes any size; the picture is the layout's own one, drawn by the
  // same painter at a scale, with the large artwork once the standard would be enlarged.
  void fittedViewScalesOnePicture() {
    BoardView view(kProgramDir);
    Load(view, "KOMA1S.BMP");
    TKifData kif;
    kif.ResetHeader(0);
    kif.SetUpStandard();
    view.ShowPosition(kif);
    view.show();
    QSignalSpy placed(&view, &BoardView::placementChanged);
    view.SetFitToWindow(true);
    QCOMPARE(view.Layout(), LayoutSize::kStandard);  // fitting starts from the standard
    QCOMPARE(view.PieceFile(), std::string("KOMA1L.BMP"));
    QVERIFY(!placed.isEmpty());
    view.resize(798, 472);
    QCOMPARE(view.Scale(), ViewScale{});
    // At its own size the fitted picture is exactly the fixed one.
    QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), view.RenderImage());

    view.resize(1600, 1000);
    QCOMPARE(view.Layout(), LayoutSize::kLarge);
    QCOMPARE(view.PieceFile(), std::string("KOMA1E.BMP"));
    QVERIFY(view.Scale().factor > 1.5);
    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.size(), QSize(1600, 1000));
    const QRect board = view.ToView(view.Placement().board);
    QVERIFY(shown.rect().contains(board));
    // The room beside the centred picture is the window's background.
    QCOMPARE(shown.pixelColor(view.Scale().left / 2, 500), BoardViewBackground());
    QCOMPARE(view.ButtonFace(1, false).deviceIndependentSize().toSize(),
             QSize(view.ToView(LayoutRect{0, 0, 78, 38}).size()));

    view.resize(500, 300);
    QCOMPARE(view.Layout(), LayoutSize::kStandard);
    QVERIFY(view.Scale().factor < 0.7);
    view.SetFitToWindow(false);
    QCOMPARE(view.size(), QSize(798, 472));
    QCOMPARE(view.Scale(), ViewScale{});
  }

  void missingBitmapsAreReported() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const auto copy = [&](const char* name, const char* as = nullptr) {
      QVERIFY(QFile::copy(QString::fromStdString((kProgramDir / name).string()),
                          dir.filePath(as ? as : name)));
    };
    BoardView view(folder);
    QCOMPARE(view.LoadPieceSet("KOMA1L.BMP"), ArtworkError::kPieceSetMissing);
    QVERIFY(!view.LargeLayoutAvailable());
    copy("KOMA1L.BMP", "koma1l.bmp");  // names are compared without case
    QCOMPARE(view.LoadPieceSet("KOMA1L.BMP"), ArtworkError::kNone);
    QCOMPARE(view.LoadBackgrounds(), ArtworkError::kBoardMissing);
    copy("Ban1L.BMP");
    copy("Dai1L.BMP");
    copy("KifBox3L.BMP");
    QCOMPARE(view.LoadBackgrounds(), ArtworkError::kPanelMissing);
    copy("PBtn3L.bmp");  // high colour falls back on the 256-colour buttons and panel
    copy("Panel3L.bmp");
    QCOMPARE(view.LoadBackgrounds(), ArtworkError::kNone);
    QVERIFY(!view.Artwork().ButtonFace(24, true).isNull());
    QVERIFY(view.Artwork().ButtonFace(25, false).isNull());
    // A layout whose piece set is missing keeps everything as it was.
    QCOMPARE(view.SetLayout(LayoutSize::kLarge), ArtworkError::kPieceSetMissing);
    QCOMPARE(view.PieceFile(), std::string("KOMA1L.BMP"));
    QCOMPARE(view.Layout(), LayoutSize::kStandard);
  }

  void pieceSetDialog() {
    const PieceSetList sets = ReadPieceSetList(kProgramDir);
    QCOMPARE(sets.size(), std::size_t{3});
    RecordedMessages messages;
    TFormKoma dialog(sets, "koma2l.bmp", kProgramDir, messages);
    QCOMPARE(dialog.windowTitle(), QString(u8"駒変更"));
    QCOMPARE(dialog.SelectedIndex(), 1);
    QVERIFY(messages.shown.empty());

    PieceSetList broken = sets;
    broken[0].smallFile = "NOSUCH.BMP";
    TFormKoma noPreview(broken, "", kProgramDir, messages);
    QCOMPARE(noPreview.SelectedIndex(), 0);
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, ArtworkErrorMessage(ArtworkError::kPieceSetMissing));

    RecordedMessages none;
    TFormKoma empty(PieceSetList{}, "KOMA1L.BMP", kProgramDir, none);
    QCOMPARE(empty.SelectedIndex(), -1);
  }

  // One picture per layout: a game a few moves in, with a piece in each hand.
  void screenshots() {
    for (const LayoutCase& c : kLayouts) {
      BoardView view(kProgramDir);
      Load(view, c.koma);
      TKifData kif;
      kif.ResetHeader(0);
      kif.SetUpStandard();
      Play(kif, {"7776 ", "3334 ", "8822+", "3122 ", "2726 "});
      view.ShowPosition(kif);
      view.MarkLastMove(kif);
      view.SetNames(u8"先手", u8"後手");
      QImage image = view.RenderImage();
      QPainter p(&image);
      const WindowLayout& l = view.Placement();
      constexpr int kReplayCodes[kOperationButtons] = {0, 1, 2, 10, 8, 23, 9, 6, 7, 11, 20, 5};
      for (int i = 0; i < kOperationButtons; ++i) {
        p.drawImage(QPoint(l.buttons[i].x, l.buttons[i].y),
                    view.Artwork().ButtonFace(kReplayCodes[i], false));
      }
      p.end();
      QVERIFY(HasFrame(view, 2, 6, false));
      sorvi::testing::SaveScreenshot(image, c.screenshot);
    }
  }
};

QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"
