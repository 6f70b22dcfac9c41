// Where the comment and time of a comment target live, and how an edit of them is kept.
// Target t: 0 the start position, 1..n move t, n + 1 the end of the game (n = the move
// count). A stored game is written at once: comments into the comment files with their
// references, times into its records. A game being entered keeps its comments in the
// comment work file (by the move records' work slots) and its times in memory until it
// is saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/comment_file.h"
#include "database/move_slots.h"
#include "database/plus_index_record.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

struct CommentPlace {
  std::string database;  // the .idx
  bool beingEntered = false;
  std::int32_t gameNumber = 0;  // the stored game
  int chainNumber = 0;
  TKifData* kif = nullptr;
  // Stored: the shown game's record (start and end references, ending time), kept in
  // step with what was written. Being entered: the in-memory record.
  PlusIndexRecord* plus = nullptr;
  PlusMoveBlock* block = nullptr;  // being entered: the in-memory block
};

// Whether t names something of the game: 0..n + 1.
bool IsCommentTarget(int target, const TKifData& kif);

struct TargetComment {
  std::string text;  // at most 256 bytes; empty when there is none
  int seconds = 0;   // the move's time, the ending time for n + 1, move record 0's for 0
};

// The comment and time the dialog opens with.
TargetComment CurrentComment(int target, const CommentPlace& place, UserMessages& messages);

struct CommentEditResult {
  bool timeKept = true;        // false: the time could not be written (reported); memory unchanged
  CommentWriteResult comment;  // kOk also when there was nothing to do
  // The comment mark of the target's row: set, removed, or nullopt to leave it.
  std::optional<bool> marked;
};

// The dialog's OK: `seconds` becomes the time of a move or the ending time (the start
// position has none), `text` the comment (empty: the comment is removed). A failed
// write leaves memory as the database has it.
CommentEditResult KeepCommentEdit(int target, int seconds, const std::string& text,
                                  CommentPlace& place, UserMessages& messages);

}  // namespace sorvi
