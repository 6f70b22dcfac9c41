// The board view draws what the position holds. Set SORVI_SCREENSHOT_DIR to keep the pictures.
#include <QImage>
#include <QtTest>

#include "mainwindow/ui/board_widget.h"

class BoardWidgetTest : public QObject {
  Q_OBJECT
 private:
  static QImage Render(const sorvi::Position& position, const char* name) {
    sorvi::BoardWidget w;
    w.resize(760, 620);
    w.SetPosition(position);
    const QImage image = w.grab().toImage();
    if (const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
      image.save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
    return image;
  }
  // Share of piece-coloured pixels in the board; a standard start covers far more than a bare one.
  static double PieceShare(const QImage& image) {
    int hits = 0, all = 0;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) {
        ++all;
        if (image.pixelColor(x, y) == QColor(250, 222, 160)) ++hits;
      }
    }
    return double(hits) / all;
  }

 private slots:
  void drawsPiecesOfThePosition() {
    sorvi::Position start;
    start.SetUpStandard('0');
    sorvi::Position bare;
    bare.SetUpStandard('X');
    sorvi::Position editing;
    editing.SetUpForEditing();
    const double full = PieceShare(Render(start, "start"));
    const double kingOnly = PieceShare(Render(bare, "handicap_king_only"));
    const double twoKings = PieceShare(Render(editing, "two_kings"));
    QVERIFY(full > kingOnly);
    QVERIFY(kingOnly > twoKings);
    QVERIFY(twoKings > 0);
  }
};

QTEST_MAIN(BoardWidgetTest)
#include "board_widget_test.moc"
