// Texts of the replay beside the board: the game information of the status bar and the
// rows of the move list. Shift-JIS.
#pragma once

#include <cstdint>
#include <string>

#include "mainwindow/replay/shown_game.h"

namespace sorvi {

struct DateStyle {
  bool western = true;      // [Form] DateType
  bool warekiDisp = false;  // [Shogi] WarekiDisp: day or month 00 read as 01 for the era
};

// The date of a "YYYY年MM月DD日" text in era form ("平成11年07月15日"), or the text
// itself when western dates are chosen or the date has no era.
std::string GameDateText(const std::string& dateText, const DateStyle& style);

// Date, "　", tournament, " ", detail; "　第NN局" unless the game number is "00";
// "　" + opening name.
std::string GameInfoText(const ShownGame& game, const DateStyle& style);

// A move-list row as drawn: with TimeDisp the text is padded to 15 bytes and, in a plus
// database, a move time of a minute or more (and known) gets its minutes as "%3d"
// ("%d" when the text is already 16 bytes or longer).
std::string MoveListRowText(const std::string& text, bool timeDisp, bool plusDatabase,
                            std::uint16_t seconds);

}  // namespace sorvi
