// What a printed game record is made from: the game on the main board as the window
// lists it, its header texts and, in a plus database, its detailed index record and
// comments. Texts are Shift-JIS.
#pragma once

#include <string>
#include <vector>

#include "database/plus_index_record.h"

namespace sorvi {

struct RecordPrintInput {
  bool handicapGame = false;
  int handicapIndex = 0;               // 0 平手 .. 14
  std::vector<std::string> moveLines;  // one per move, as listed: "001  ▲７六歩"
  std::string closingLine;             // the list's line after the last move
  std::vector<int> moveSeconds;        // per move; kUnknownTime and above: not recorded
  std::string senteName;
  std::string goteName;
  std::string tournament;
  std::string gameNumber = "00";  // two digits, "00" = none
  std::string openingName;
  int year = 0;  // the game's date; month and day may be 0 (unknown)
  int month = 0;
  int day = 0;
  std::string dateText;       // "YYYY年MM月DD日" as stored
  bool plusDatabase = false;  // `plus` and `comments` hold the game's extras
  PlusIndexRecord plus;
  // Plus database: comment of the start (0), of move i (i) and of the end (moves + 1);
  // empty where there is none.
  std::vector<std::string> comments;
  bool warekiDisp = false;    // [Shogi] WarekiDisp
  bool westernDates = true;   // the list's date style ([Form] DateType)

  int MoveCount() const { return static_cast<int>(moveLines.size()); }
};

// The three kinds of the print-type dialog.
enum class RecordSheetKind {
  kOfficial = 0,  // 日本将棋連盟形式: the ruled record sheet
  kSimple1 = 1,   // 簡略形式１
  kSimple2 = 2,   // 簡略形式２(先後２手組)
};

}  // namespace sorvi
