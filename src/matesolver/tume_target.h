// The choice of the king to mate offered when a search starts.
#pragma once

#include <string>

#include "matesolver/tume_board.h"

namespace sorvi {

enum class MateOrigin { kReplay, kPositionEditing };

struct TumeChoice {
  std::string firstRow;   // T = 1: "先手玉", or "下手玉" in replay of a handicap game
  std::string secondRow;  // T = 0: "後手玉" or "上手玉"
  int preselected = 1;    // row 0 or 1
};

// In replay the king of the side not to move after parkedCurrentMove is preselected;
// in position editing always the second row.
TumeChoice TargetChoice(MateOrigin origin, char handicap, int parkedCurrentMove);

constexpr int TargetOfRow(int row) { return row == 0 ? kTargetSide1 : kTargetSide2; }

}  // namespace sorvi
