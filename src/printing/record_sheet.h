// The ruled record sheet as data: per page the lines with their pen widths, the filled
// side marks and the texts with their sizes, all placed in the sheet's own units. The
// sheet is 72 U wide and 34 R high; U and R come from the printing font's metrics, so
// one layout serves every device. Positions are in 1/300 of U (x) and R (y) from the
// sheet's origin; a text's position is the top-left corner of its box.
#pragma once

#include <string>
#include <vector>

#include "printing/record_print_input.h"

namespace sorvi {

inline constexpr int kSheetSub = 300;  // sub-units per U or R
inline constexpr int kSheetCells = 150;  // move cells on a page

struct SheetPos {
  int x = 0;
  int y = 0;
  bool operator==(const SheetPos&) const = default;
};

struct SheetLine {
  SheetPos from;
  SheetPos to;
  int pen = 1;       // width in device pixels at 300 dpi
  int offsetPx = 0;  // moved down this many pixels (the double line's halves)
  bool operator==(const SheetLine&) const = default;
};

struct SheetMark {
  SheetPos at;  // top-left of the box U wide and H high
  bool black = true;
  bool operator==(const SheetMark&) const = default;
};

struct SheetText {
  SheetPos at;
  int points = 10;
  std::string text;
  bool operator==(const SheetText&) const = default;
};

struct SheetPage {
  std::vector<SheetLine> lines;
  std::vector<SheetMark> marks;
  std::vector<SheetText> texts;
};

// Pages the moves need: the moves, a handicap game's empty first cell and the cell of
// the final thinking time (60 seconds or more, plus database), in blocks of 150; one
// page without moves.
int RecordSheetPageCount(const RecordPrintInput& input);

// Where cell k (1..150) of a page lies: column 0..5 of 12 U, row 0..24 below y = 9.
struct SheetCell {
  int column = 0;
  int row = 0;
  bool operator==(const SheetCell&) const = default;
};
SheetCell RecordSheetCell(int k);

// The winner words of the closing line: the six bytes after "まで" (or "以下"), "勝"
// set off by a space ("先手 勝").
std::string SheetWinnerText(const std::string& closingLine);

// The remarks in their two lines, and where they start (24.0 U when the first line had
// to take 21 bytes to keep a character whole, else 25.0 U).
struct SheetRemarks {
  std::string first;
  std::string second;
  int x = 0;  // sub-units
};
SheetRemarks SplitSheetRemarks(const std::string& remarks);

// The date of a header row: era part ("平 1"), month, day and, when the hour or month
// is not zero, hour and minute as "%2d"; an invalid date gives the western year.
struct SheetDate {
  std::string era;
  std::string month;
  std::string day;
  std::string hour;    // empty: not printed
  std::string minute;
};
SheetDate MakeSheetDate(int year, int month, int day, int hour, int minute, bool warekiDisp);

// The whole sheet: the empty form when `withData` is false (one page, with "勝"), else
// the game's header and moves on every page it needs.
std::vector<SheetPage> LayOutRecordSheet(const RecordPrintInput& input, bool withData);

}  // namespace sorvi
