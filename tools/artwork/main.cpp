// Writes the board view's bitmaps into the program folder: boards, stands, move-list
// backgrounds, operation buttons and panels for the three layouts and both colour sets,
// three piece sets and the KOMATYPE.DAT that lists them.
//
// usage: sorvi_artwork <program folder>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "button_art.h"
#include "mainwindow/board/piece_set_list.h"
#include "mainwindow/board/window_layout.h"
#include "model/pieces.h"
#include "model/sjis.h"
#include "piece_art.h"
#include "textures.h"

namespace {

using namespace sorvi;
using namespace sorvi::artwork;

const QColor kBoardWood(226, 180, 108);
const QColor kStandWood(204, 150, 84);

QString FontFamily(const char* file, const char* fallback) {
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString::fromUtf8(fallback) : families.first();
}

class Writer {
 public:
  explicit Writer(QString folder) : folder_(std::move(folder)) {}
  void Save(const QImage& image, const QString& name, const char* format = "BMP") {
    if (!image.save(folder_ + "/" + name, format)) failed_.push_back(name);
  }
  // The 256-colour file: the same picture reduced to an 8-bit palette.
  void Save256(const QImage& image, const QString& name) {
    Save(image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither), name);
  }
  void SaveText(const std::string& bytes, const QString& name) {
    QFile f(folder_ + "/" + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                                             static_cast<qint64>(bytes.size())) {
      failed_.push_back(name);
    }
  }
  const QStringList& Failed() const { return failed_; }

 private:
  QString folder_;
  QStringList failed_;
};

QImage Board(int w, int h, std::uint32_t seed) {
  QImage board = Wood(w, h, {kBoardWood, 0.10, 7.5, seed});
  Bevel(board, 3, 0.22);
  return board;
}

QImage Stand(int w, int h, std::uint32_t seed) {
  QImage stand = Wood(w, h, {kStandWood, 0.12, 5.5, seed});
  Bevel(stand, 4, 0.30);
  return stand;
}

QImage Panel(int w, int h) {
  QImage panel = Wood(w, h, {QColor(92, 58, 34), 0.18, 4.0, 41});
  Bevel(panel, 2, 0.25);
  return panel;
}

void WriteLayout(Writer& out, LayoutSize layout, const QString& letter) {
  const WindowLayout& l = WindowLayoutOf(layout);
  const QImage board = Board(l.board.width, l.board.height, 11);
  const QImage stand = Stand(l.topStand.width, l.topStand.height, 23);
  out.Save(board, "Ban1" + letter + ".BMP");
  out.Save256(board, "Ban3" + letter + ".BMP");
  out.Save(stand, "Dai1" + letter + ".BMP");
  out.Save256(stand, "Dai3" + letter + ".BMP");
}

// Shared by the large and standard layouts: big enough for the larger of the two.
void WriteListAndPanel(Writer& out, LayoutSize layout, const QString& letter,
                       const QString& gothic) {
  const WindowLayout& l = WindowLayoutOf(layout);
  const WindowLayout& big = layout == LayoutSize::kSmall ? l : WindowLayoutOf(LayoutSize::kLarge);
  QImage list = Cloth(big.moveList.width, big.moveList.height, QColor(44, 52, 86), 5);
  Bevel(list, 2, 0.3);
  out.Save(list, "KifBox3" + letter + ".BMP");
  const QImage panel = Panel(big.panel.width, big.panel.height);
  out.Save(panel, "Panel1" + letter + ".bmp");
  out.Save256(panel, "Panel3" + letter + ".bmp");
  const QImage buttons = ButtonSheet(l.buttonWidth, l.buttonHeight, gothic);
  out.Save(buttons, "PBtn1" + letter + ".bmp");
  out.Save256(buttons, "PBtn3" + letter + ".bmp");
}

struct PieceSetDesign {
  const char8_t* name;
  const char* stem;  // KOMA1 -> KOMA1S.BMP, KOMA1L.BMP, KOMA1E.BMP
  bool fourRow;
  PieceStyle style;
};

void WritePieceSets(Writer& out, const std::vector<PieceSetDesign>& designs) {
  std::string list;
  for (const PieceSetDesign& d : designs) {
    for (LayoutSize layout : {LayoutSize::kLarge, LayoutSize::kStandard, LayoutSize::kSmall}) {
      const WindowLayout& l = WindowLayoutOf(layout);
      const QString file = QString::fromUtf8(d.stem) + LayoutLetter(layout) + ".BMP";
      out.Save(d.fourRow ? FourRowSet(l.cellWidth, l.cellHeight, d.style)
                         : TwoRowSet(l.cellWidth, l.cellHeight, d.style),
               file);
    }
    const std::string stem(d.stem);
    const PieceSetEntry entry{Utf8ToSjisLossy(d.name), stem + "S.BMP", stem + "L.BMP",
                              stem + "E.BMP"};
    list += FormatPieceSetLine(entry) + "\r\n";
  }
  out.SaveText(list, kPieceSetListFile);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: sorvi_artwork <program folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  const QString mincho =
      FontFamily("/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf", "IPAexMincho");
  const QString gothic =
      FontFamily("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", "IPAexGothic");

  Writer out(folder);
  WriteLayout(out, LayoutSize::kLarge, "E");
  WriteLayout(out, LayoutSize::kStandard, "L");
  WriteLayout(out, LayoutSize::kSmall, "S");
  WriteListAndPanel(out, LayoutSize::kStandard, "L", gothic);
  WriteListAndPanel(out, LayoutSize::kSmall, "S", gothic);

  const QColor ink(20, 14, 10), red(196, 16, 16);
  WritePieceSets(out,
                 {
                     {u8"明朝体",
                      "KOMA1",
                      false,
                      {mincho, QColor(252, 232, 186), QColor(226, 188, 118), ink, red, kBoardWood}},
                     {u8"ゴシック体",
                      "KOMA2",
                      false,
                      {gothic, QColor(250, 236, 200), QColor(222, 192, 130), ink, red, kBoardWood}},
                     {u8"飴色（四段形式）",
                      "KOMA3",
                      true,
                      {mincho, QColor(240, 196, 120), QColor(196, 136, 62), ink, QColor(176, 0, 0),
                       kBoardWood}},
                 });

  // The desktop's icon of the program: the king of the first set.
  out.Save(PieceCell(256, 256, kind::kKing, true, false,
                     {mincho, QColor(252, 232, 186), QColor(226, 188, 118), ink, red, kBoardWood}),
           "sorviwin.png", "PNG");

  for (const QString& name : out.Failed()) {
    std::fprintf(stderr, "sorvi_artwork: cannot write %s\n", name.toLocal8Bit().constData());
  }
  return out.Failed().isEmpty() ? 0 : 1;
}
