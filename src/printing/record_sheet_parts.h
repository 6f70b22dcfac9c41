// The pieces the record sheet is put together from (record_sheet*.cpp only).
#pragma once

#include <string>

#include "printing/record_sheet.h"

namespace sorvi {

// What the fixed form shows differently from game to game.
struct SheetFormChoices {
  bool handicapGame = false;      // 下 / 上 instead of 先 / 後
  bool hoursLabel = true;         // "時間" after the allowance: none or whole hours
  bool senteWithoutRank = true;   // "段" where a player has no rank text
  bool goteWithoutRank = true;
  bool emptySheet = false;        // "勝" for the hand-written result
};

// Ruling, side marks and labels.
void AddSheetForm(SheetPage& page, const SheetFormChoices& choices);

// A text at (x, y) given in hundredths of U and R.
void AddSheetText(SheetPage& page, int xHundredths, int yHundredths, std::string text, int points);

}  // namespace sorvi
