/*
 * Builds the two sample games the web output tests share. Each game has codes and comments one per
 * move, times one more than the moves, rows with a result row when there is a result, and fullRows
 * copied from rows.
 */
#include "web_test_games.h"

namespace sorvi::testing {

WebGame EvenGameWithResult() {
  WebGame g;
  g.moveCount = 3;
  g.currentMove = 2;
  g.result = '1';
  g.handicapIndex = 0;
  g.plusDatabase = true;
  g.codes = {"7776 ", "3334 ", "8822+"};
  // 75 * 60 + 59 keeps 59 leftover seconds, which the pages drop when showing minutes.
  g.times = {75 * 60 + 59, 179, 59940, 30};
  g.comments = {"", "一行目\r\n二行目", ""};
  g.startComment = "第1局%EGame 1";
  g.endComment = "終局";
  g.rows = {"001  ▲７六歩", "002* △３四歩", "003  ▲２二角成", "3手まで先手勝ち"};
  g.fullRows = g.rows;
  g.senteLimit = 360;
  g.goteLimit = 360;
  g.endingTime = 4500;
  g.senteName = "先手名";
  g.goteName = "後手名";
  return g;
}

WebGame OneMoveHandicapGame() {
  WebGame g;
  g.moveCount = 1;
  g.currentMove = 1;
  g.handicapIndex = 2;
  g.codes = {"3334 "};
  g.times = {0, 0};
  g.comments = {""};
  g.rows = {"001  △３四歩"};
  g.fullRows = g.rows;
  return g;
}

}  // namespace sorvi::testing
