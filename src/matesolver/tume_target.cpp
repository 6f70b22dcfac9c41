#include "matesolver/tume_target.h"

namespace sorvi {

TumeChoice TargetChoice(MateOrigin origin, char handicap, int parkedCurrentMove) {
  TumeChoice choice;
  const bool handicapReplay = origin == MateOrigin::kReplay && handicap != '0';
  choice.firstRow = handicapReplay ? "下手玉" : "先手玉";
  choice.secondRow = handicapReplay ? "上手玉" : "後手玉";
  if (origin == MateOrigin::kPositionEditing) {
    choice.preselected = 1;
  } else if (handicapReplay) {
    // 上手 makes the odd moves, so after an even move 上手 is to move and 下手 is the target.
    choice.preselected = parkedCurrentMove % 2 == 0 ? 0 : 1;
  } else {
    choice.preselected = parkedCurrentMove % 2 == 0 ? 1 : 0;
  }
  return choice;
}

}  // namespace sorvi
