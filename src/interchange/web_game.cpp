/*
 * Copies the record's counts, result, handicap index, per-move codes, times and comments, and its
 * board into a WebGame, and adds the source's move lists, names and index-record values.
 */
#include "interchange/web_game.h"

#include "model/pieces.h"

namespace sorvi {

WebGame MakeWebGame(const WebGameSource& s) {
  const TKifData& k = *s.game;
  WebGame g;
  g.moveCount = k.moveCount;
  g.currentMove = k.currentMove;
  g.result = k.result;
  g.handicapIndex = HandicapIndexOfCode(k.handicap);
  g.plusDatabase = s.plusDatabase;
  g.allMovesShown = s.allMovesShown;
  for (int i = 1; i <= k.moveCount; ++i) {
    const MoveRecord& move = *k.Move(i);
    g.codes.emplace_back(move.Code());
    g.times.push_back(move.time);
    // With no moveComment each comment is empty, so comments stays as long as codes.
    g.comments.push_back(s.moveComment ? s.moveComment(move) : std::string());
  }
  // Record N+1 holds the ending time; it is 0 when Move gives null.
  const MoveRecord* ending = k.Move(k.moveCount + 1);
  g.times.push_back(ending != nullptr ? ending->time : 0);
  // Start and end comments are read only in a plus database with storedComment set, and each only
  // when its number is not 0.
  if (s.plusDatabase && s.storedComment) {
    if (s.plus.startCommentNumber != 0)
      g.startComment = s.storedComment(s.plus.startCommentFile, s.plus.startCommentNumber);
    if (s.plus.endCommentNumber != 0)
      g.endComment = s.storedComment(s.plus.endCommentFile, s.plus.endCommentNumber);
  }
  g.rows = s.rows;
  g.fullRows = s.fullRows;
  g.senteLimit = s.plus.senteTimeLimit;
  g.goteLimit = s.plus.goteTimeLimit;
  g.endingTime = s.plus.endingTime;
  g.senteName = s.senteName;
  g.goteName = s.goteName;
  g.pieces = k.pos.pieces;
  return g;
}

}  // namespace sorvi
