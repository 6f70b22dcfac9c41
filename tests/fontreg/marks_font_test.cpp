// The marks font the build draws into the program folder, offscreen: its four glyphs at
// the right code points with the right shapes, the diagrams' external characters
// written with it once it is loaded (and the mincho face falling back to it), a printed
// diagram carrying it in its PDF file, and fc-cache started without a shell.
#include "fontreg/ui/marks_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRawFont>
#include <cstdlib>
#include <fstream>

#include "fontreg/marks_font_install.h"
#include "mainwindow/board/ui/board_painter.h"
#include "model/sjis.h"
#include "printing/ui/diagram_painter.h"
#include "screenshot.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

const std::string kProgramFolder = SORVI_PROGRAM_FOLDER;  // the build's, with its font

QString FontPath() { return QString::fromStdString(kProgramFolder + kMarksFontFile); }

// Black pixels of a rectangle of an image.
int Ink(const QImage& image, const QRect& area) {
  int n = 0;
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
  }
  return n;
}

// One character in a 64-pixel em box, without smoothing.
QImage Written(const QFont& base, char16_t character) {
  QFont font = base;
  font.setPixelSize(64);
  font.setStyleStrategy(QFont::NoAntialias);
  QImage image(80, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(8, 64, QString(QChar(character)));  // the same baseline for every font
  return image;
}

// A glyph of the font file filled into an 80-pixel image, without registering the font.
constexpr int kBaseline = 64;
QImage GlyphImage(const QRawFont& raw, quint32 glyph) {
  QImage image(80, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(8, kBaseline);
  painter.fillPath(raw.pathForGlyph(glyph), Qt::black);
  return image;
}

TEST(MarksFontFileTest, HoldsTheFourMarksWithTheirShapes) {
  ASSERT_TRUE(QFile::exists(FontPath())) << "the build draws it into the program folder";
  const QRawFont raw(FontPath(), 64);
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(raw.familyName(), QString::fromLatin1(kMarksFontFamily));
  for (char16_t absent : {u'\uE019', u'\uE01E', u'A', u'\u25B2'}) {
    EXPECT_FALSE(raw.supportsCharacter(QChar(absent))) << int(absent);
  }
  struct Case {
    char16_t codePoint;
    bool filled;
    bool pointsUp;
  };
  const Case cases[] = {
      {u'\uE01A', true, true},    // ▲
      {u'\uE01B', false, false},  // ▽
      {u'\uE01C', true, false},   // ▼
      {u'\uE01D', false, true},   // △
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.codePoint));
    ASSERT_TRUE(raw.supportsCharacter(QChar(c.codePoint)));
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(c.codePoint)));
    ASSERT_EQ(glyphs.size(), 1);
    EXPECT_NEAR(raw.advancesForGlyphIndexes(glyphs).value(0).x(), 64.0, 0.5) << "full width";
    const QImage image = GlyphImage(raw, glyphs[0]);
    const int all = Ink(image, image.rect());
    // A filled mark covers about two fifths of its em square; an empty one its border.
    EXPECT_EQ(all > 64 * 64 / 3, c.filled) << all;
    EXPECT_GT(all, 64 * 64 / 10);
    // The base of a piece is wider than its point: more ink on the side of the base.
    const int centre = kBaseline - 26;  // the middle of the marks, 0.4 em up
    const int upper = Ink(image, QRect(0, 0, 80, centre));
    const int lower = Ink(image, QRect(0, centre, 80, 80 - centre));
    EXPECT_EQ(lower > upper, c.pointsUp) << upper << " " << lower;
  }
}

DiagramPicture TitlePicture(const Position& position, bool gaiji) {
  DiagramSettings settings;
  settings.kmGaiji = gaiji;
  DiagramPicture picture;
  picture.position = &position;
  picture.text =
      MakeDiagramText(position, Utf8ToSjisLossy(u8"▲△"),
                      {Utf8ToSjisLossy(u8"▲先手"), Utf8ToSjisLossy(u8"△後手")}, {}, settings);
  return picture;
}

// The title's strip of a medium bitmap, split into its two marks.
struct TitleMarks {
  QImage left;
  QImage right;
};
TitleMarks TitleStrip(const QImage& image) {
  const DiagramGeometry g = BitmapDiagramGeometry(DiagramSize::kMedium, 1);
  const QImage strip = image.copy(0, g.TitleTop(), image.width(), g.labelPx + 2);
  return {strip.copy(0, 0, image.width() / 2, strip.height()),
          strip.copy(image.width() / 2, 0, image.width() - image.width() / 2, strip.height())};
}

// Before the font is loaded the painter draws the external characters like the written
// marks; loaded, they come from the font, and the mincho face itself falls back to it.
TEST(MarksFontDiagramTest, ExternalCharactersComeFromTheLoadedFont) {
  Position position;
  position.SetUpStandard('0');
  const QImage drawn = RenderDiagramImage(TitlePicture(position, false), DiagramSize::kMedium, 1);
  const QFont mincho(QString::fromLatin1(kMinchoFamily));
  const QImage missing = Written(mincho, u'\uE01A');
  const bool installedAlready = QFontDatabase::hasFamily(QString::fromLatin1(kMarksFontFamily));
  if (!installedAlready) {  // else the fonts of this machine already have the marks
    const QImage fallback =
        RenderDiagramImage(TitlePicture(position, true), DiagramSize::kMedium, 1);
    EXPECT_EQ(TitleStrip(fallback).left, TitleStrip(drawn).left);
  }

  ASSERT_TRUE(LoadMarksFont(kProgramFolder));
  ASSERT_TRUE(LoadMarksFont(kProgramFolder)) << "a second call keeps the font";
  const QImage gaiji = RenderDiagramImage(TitlePicture(position, true), DiagramSize::kMedium, 1);
  testing::SaveScreenshot(gaiji, "diagram_marks_font");
  const TitleMarks font = TitleStrip(gaiji);
  const TitleMarks painted = TitleStrip(drawn);
  EXPECT_NE(font.left, painted.left) << "written with the font, not drawn";
  const int filled = Ink(font.left, font.left.rect());
  const int empty = Ink(font.right, font.right.rect());
  EXPECT_GT(empty, 20);
  EXPECT_GT(filled, empty * 3 / 2) << "the filled mark before the empty one";
  // The rest of the picture (board, hands) does not change with the marks' font.
  const DiagramGeometry g = BitmapDiagramGeometry(DiagramSize::kMedium, 1);
  const QRect board(g.left, g.top, 9 * g.cellWidth, 9 * g.cellHeight);
  EXPECT_EQ(gaiji.copy(board), drawn.copy(board));

  const QImage fallenBack = Written(mincho, u'\uE01A');
  EXPECT_EQ(fallenBack, Written(QFont(QString::fromLatin1(kMarksFontFamily)), u'\uE01A'));
  if (!installedAlready) {
    EXPECT_NE(fallenBack, missing) << "without the font: a missing glyph";
  }
}

TEST(MarksFontDiagramTest, PrintedDiagramEmbedsTheFont) {
  ASSERT_TRUE(LoadMarksFont(kProgramFolder));
  Position position;
  position.SetUpStandard('0');
  const std::string pdf = ::testing::TempDir() + "marks_font_test.pdf";
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(PrintDiagram(printer, TitlePicture(position, true), false));
  }
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("Zadavu")) << "the marks font is named in the file";
  EXPECT_TRUE(bytes.contains("/FontFile2")) << "and carried in it";
  file.close();
  fs::remove(pdf);
}

class MarksFontCommandTest : public testing::TempFolderTest {};

// fc-cache gets the folder as one argument, whatever it holds: no shell reads it.
TEST_F(MarksFontCommandTest, FontCacheProgramGetsTheFolderAsOneArgument) {
  const fs::path script = folder_ / "fake-fc-cache";
  const fs::path out = folder_ / "arguments";
  {
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '"
                          << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  const fs::path fonts = folder_ / "my fonts; $(touch injected) `x`";
  RefreshFontCache(QString::fromStdString(script.string()), fonts);
  std::ifstream in(out);
  const std::string arguments{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(arguments, "[" + fonts.string() + "]\n");
  EXPECT_FALSE(fs::exists(folder_ / "injected"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));

  RefreshFontCache(QString::fromStdString((folder_ / "no such program").string()), fonts);
  RefreshFontCache(QString(), fonts);  // neither fails
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // The user's own fonts stay out of the way: an installed marks font would hide what
  // loading it from the program folder does.
  const std::string home = ::testing::TempDir() + "marks_font_test_home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
