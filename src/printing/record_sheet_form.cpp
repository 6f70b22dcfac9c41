// The fixed part of the record sheet: its ruling, side marks and labels, the same on
// every page and on the empty sheet.
#include "printing/record_sheet_parts.h"

namespace sorvi {

namespace {

// Sheet coordinates are written in hundredths of U or R; thirds where the form has them.
constexpr int S(int hundredths) { return hundredths * kSheetSub / 100; }
// Thirds(n) is n thirds of U or R in sub-units: Thirds(8) = 8*300/3 = 800, against S(800) = 2400
// for 8 units.
constexpr int Thirds(int n) { return n * kSheetSub / 3; }

// Every line from here has offset 0; only the double line below sets offsetPx.
void Line(SheetPage& page, int x1, int y1, int x2, int y2, int pen) {
  page.lines.push_back({{x1, y1}, {x2, y2}, pen, 0});
}
void Horizontal(SheetPage& page, int y, int x1, int x2, int pen) { Line(page, x1, y, x2, y, pen); }
void Vertical(SheetPage& page, int x, int y1, int y2, int pen) { Line(page, x, y1, x, y2, pen); }

void AddRuling(SheetPage& page) {
  // w and h are 21600 and 10200 sub-units, the 72 U by 34 R frame, drawn with pen 4.
  const int w = S(7200), h = S(3400);
  Horizontal(page, 0, 0, w, 4);
  Horizontal(page, h, 0, w, 4);
  Vertical(page, 0, 0, h, 4);
  Vertical(page, w, 0, h, 4);

  // The header block.
  Vertical(page, S(300), 0, S(400), 2);
  Vertical(page, S(800), 0, S(800), 2);
  Vertical(page, S(2800), 0, S(400), 2);
  Vertical(page, S(3000), 0, Thirds(8), 2);
  Vertical(page, S(4800), 0, S(800), 2);
  Vertical(page, S(5200), 0, S(400), 2);
  Vertical(page, S(3240), Thirds(8), S(400), 2);
  Vertical(page, S(2000), S(400), S(800), 2);
  Vertical(page, S(5330), S(700), S(800), 2);
  Horizontal(page, S(100), S(300), S(800), 2);
  Horizontal(page, S(200), S(300), S(2800), 2);
  Horizontal(page, S(300), S(300), S(800), 2);
  Horizontal(page, Thirds(4), S(3000), S(4800), 2);
  Horizontal(page, Thirds(8), S(2800), S(4800), 2);
  for (int y : {100, 200, 300}) Horizontal(page, S(y), S(4800), w, 2);
  Horizontal(page, S(400), 0, w, 2);
  Horizontal(page, S(500), 0, S(2000), 2);
  Horizontal(page, S(600), 0, S(2000), 2);
  Horizontal(page, S(700), S(800), S(2000), 2);
  Horizontal(page, S(500), S(4800), w, 2);
  Horizontal(page, S(900), 0, w, 2);
  // The two halves share endpoints and differ only in offsetPx, drawn 3 pixels above and below y =
  // 7 R.
  page.lines.push_back({{S(4800), S(700)}, {w, S(700)}, 1, -3});  // the record keeper's double line
  page.lines.push_back({{S(4800), S(700)}, {w, S(700)}, 1, 3});

  // The move grid: three pairs of sente and gote columns, each a notation and a time part.
  Horizontal(page, S(800), 0, w, 4);
  // Pen 4 at 24 U and 48 U splits the grid into three 24 U pairs, and pen 2 at 12, 36 and 60 U
  // splits each pair into sente and gote. Pen 1 lines lie 8 U into each 12 U column, at 8, 20, 32
  // and so on.
  Vertical(page, S(2400), S(800), h, 4);
  Vertical(page, S(4800), S(800), h, 4);
  for (int x : {1200, 3600, 6000}) Vertical(page, S(x), S(800), h, 2);
  for (int x : {800, 2000, 3200, 4400, 5600, 6800}) Vertical(page, S(x), S(800), h, 1);
  for (int row = 10; row <= 33; ++row) {
    // Rows 10..33 get a line each; (row-9)%5 is 0 for rows 14, 19, 24 and 29, so every fifth move
    // row is closed with pen 2.
    Horizontal(page, S(row * 100), 0, w, (row - 9) % 5 == 0 ? 2 : 1);
  }
  // A diagonal from bottom-left to top-right crosses the time part of each column (x 8+12j to
  // 12+12j) in every row from 8 to 33: 26 rows by 6 columns, 156 lines.
  for (int row = 8; row <= 33; ++row) {
    for (int j = 0; j < 6; ++j) {
      Line(page, S(800 + 1200 * j), S(row * 100 + 100), S(1200 + 1200 * j), S(row * 100), 1);
    }
  }
}

void AddMarks(SheetPage& page) {
  // Positions are in hundredths: six black and eight white marks, the same on every page.
  const int black[][2] = {{900, 130}, {850, 630}, {5250, 530}, {350, 830}, {2750, 830}, {5150, 830}};
  const int white[][2] = {{900, 330},  {2560, 730}, {850, 730},  {3730, 730},
                          {5250, 620}, {1550, 830}, {3950, 830}, {6350, 830}};
  for (const auto& p : black) page.marks.push_back({{S(p[0]), S(p[1])}, true});
  for (const auto& p : white) page.marks.push_back({{S(p[0]), S(p[1])}, false});
}

}  // namespace

// Callers pass hundredths, and S converts them here, so (820, 817) becomes (2460, 2451).
void AddSheetText(SheetPage& page, int xHundredths, int yHundredths, std::string text, int points) {
  page.texts.push_back({{S(xHundredths), S(yHundredths)}, points, std::move(text)});
}

// The ruling and marks never change, and the labels follow the choices.
void AddSheetForm(SheetPage& page, const SheetFormChoices& choices) {
  AddRuling(page);
  AddMarks(page);
  auto label = [&page](int x, int y, const char* text) { AddSheetText(page, x, y, text, 10); };
  label(80, 50, "対");
  label(80, 180, "局");
  label(80, 310, "者");
  // A handicap game labels the players 下 and 上 instead of 先 and 後.
  label(880, 80, choices.handicapGame ? "下" : "先");
  label(880, 280, choices.handicapGame ? "上" : "後");
  label(2830, 20, "棋");
  label(2830, 110, "戦");
  label(2830, 200, "名");
  label(2810, 310, "対局場");
  const char* rows[] = {"開始", "終了", "昼休", "夕休", "手数", "記録係"};
  const int rowY[] = {30, 130, 230, 330, 430, 730};
  for (int i = 0; i < 6; ++i) label(4860, rowY[i], rows[i]);
  label(5900, 430, "手");
  label(4880, 580, "戦型");
  const char* dateWords[] = {"年", "月", "日", "時", "分"};
  const int dateX[] = {5500, 5880, 6260, 6640, 7020};
  for (int y : {30, 130}) {
    for (int i = 0; i < 5; ++i) label(dateX[i], y, dateWords[i]);
  }
  for (int y : {230, 330}) {
    label(5500, y, "時");
    label(5880, y, "分　～");
    label(6640, y, "時");
    label(7020, y, "分");
  }
  label(60, 430, "手  合  割");
  label(60, 530, "持  時  間");
  label(2100, 460, "備");
  label(2100, 550, "考");
  label(930, 530, "各");
  if (choices.hoursLabel) label(1550, 530, "時間");
  for (int y : {630, 730}) {
    label(1230, y, "時間");
    label(1750, y, "分");
  }
  const char* used[] = {"消", "費", "時", "間"};
  const int usedX[] = {80, 250, 420, 590};
  for (int i = 0; i < 4; ++i) label(usedX[i], 680, used[i]);
  label(2100, 734, "昼休前");
  label(3000, 734, "分・夕休前");
  label(4180, 734, "分");
  if (choices.senteWithoutRank) label(620, 130, "段");
  if (choices.goteWithoutRank) label(620, 330, "段");
  // Each of the six columns gets the small 7-point "消費" and "通計" labels at 8.2+12j U, above its
  // time part.
  for (int j = 0; j < 6; ++j) {
    AddSheetText(page, 820 + 1200 * j, 817, "消費", 7);
    AddSheetText(page, 995 + 1200 * j, 860, "通計", 7);
  }
  // "勝" is printed only on the empty sheet, for the result to be written by hand.
  if (choices.emptySheet) label(6900, 430, "勝");
}

}  // namespace sorvi
