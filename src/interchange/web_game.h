// What the web output reads from the game on display: moves, times, comments (already
// read from their files), the move lists and the detailed index values. The main window
// and `sorvi web` fill it; the writers never touch a database. Texts are Shift-JIS.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "database/plus_index_record.h"
#include "model/kif_data.h"

namespace sorvi {

struct WebGame {
  int moveCount = 0;    // N
  int currentMove = 0;  // the move on the board
  char result = '0';
  int handicapIndex = 0;  // 0..14, as HandicapName takes it
  bool plusDatabase = false;
  bool allMovesShown = true;          // the visible list is in all-moves mode
  std::vector<std::string> codes;     // the MoveCode of moves 1..N
  std::vector<int> times;             // seconds of move records 1..N+1 (the last: the ending)
  std::vector<std::string> comments;  // of moves 1..N; empty: none
  std::string startComment;           // the title, "%E", the English title
  std::string endComment;
  std::vector<std::string> rows;      // the visible move list
  std::vector<std::string> fullRows;  // every move text and the result line
  int senteLimit = 0;                 // minutes
  int goteLimit = 0;
  int endingTime = 0;     // seconds
  std::string senteName;  // as the board shows them
  std::string goteName;
  PieceTable pieces{};  // the position on the board

  // The time of move record `move` (1-based); 0 when there is none.
  int TimeOf(int move) const {
    return move >= 1 && move <= static_cast<int>(times.size()) ? times[move - 1] : 0;
  }
};

// Where a WebGame comes from: the game record as it stands (its current move and
// position included), the move lists and the detailed index record.
struct WebGameSource {
  const TKifData* game = nullptr;
  std::vector<std::string> rows;
  std::vector<std::string> fullRows;
  bool allMovesShown = true;
  bool plusDatabase = false;
  PlusIndexRecord plus;
  std::string senteName;
  std::string goteName;
  // The comment of a move (from the work file while a record is entered, else stored),
  // and a stored comment by file and number (the start and end comments).
  std::function<std::string(const MoveRecord&)> moveComment;
  std::function<std::string(int file, int number)> storedComment;
};

WebGame MakeWebGame(const WebGameSource& source);

}  // namespace sorvi
