// The comment that follows the replay: which comment the automatic comment window shows
// for the list selection, where that comment is stored, and the window's information
// line. Target t: 0 the start position, 1..n move t, n + 1 the end of the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/plus_index_record.h"
#include "model/kif_data.h"

namespace sorvi {

struct CommentSelection {
  const std::vector<std::string>* visibleRows = nullptr;  // the list beside the board
  int selection = -1;                                     // -1: no row selected
  int moveCount = 0;
  int currentMove = 0;
  bool startComment = false;  // the start position has a stored comment
  bool endComment = false;    // the end of the game has one
};

// The target whose comment the automatic window shows, or nullopt when it hides: a
// selected move row marked "*", the result row when the end has a comment, or no
// selection when the start has one.
std::optional<int> AutoCommentTarget(const CommentSelection& s);

struct CommentSource {
  int file = 0;
  int number = 0;   // 0: no comment
  int seconds = 0;  // the target's time: the move's, the ending time for n + 1
};

// Where target t's comment and time are kept.
CommentSource CommentSourceOf(int target, const TKifData& kif, const PlusIndexRecord& plus);

// A stored comment as the window holds it: at most 256 bytes, one fewer when the last
// would split a double-byte character.
std::string CutComment(std::string text);

// " 開始局面のコメント", " 最終局面のコメント" or " t手目 ▲７六歩… のコメント" (Shift-JIS);
// `fullList` holds the move rows.
std::string CommentInfoLine(int target, int moveCount, const std::vector<std::string>& fullList);

}  // namespace sorvi
