// How the comments of a game travel between the numbered comment files and the work
// file while the game is edited. In the editor the game's comments sit in move records
// 0 (start position), 1..count (moves) and count + 1 (end of game): each record's work
// slot holds the text being edited, its (file, number) the stored reference.
//
// Saving never frees an old comment before the game has been stored: the new comments
// are written first, the store runs, and only on its success are the comments the old
// version used released (on its failure the new ones are released instead).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/comment_file.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

using CommentRefList = std::vector<CommentRef>;

// The non-empty references of move records 0..moveCount + 1, in record order.
CommentRefList CommentRefsOf(const MoveArray& moves, int moveCount);

struct TakeInResult {
  bool reset = false;  // false: the work file could not be recreated, nothing was taken
  int taken = 0;
  int notTaken = 0;  // unreadable, or beyond the 255 work slots: these will not be saved
};

// Taking a stored game into the editor: recreates the work file and copies the stored
// comment of every move record 0..count + 1 into a work slot, which the record keeps.
// Loading a game fills only records 1..count; a caller that edits the start and end
// comments too puts their references into records 0 and count + 1 first.
TakeInResult TakeCommentsIntoWorkFile(const std::string& database, TKifData& game,
                                      UserMessages& messages);

// Editing in the editor: writes the record's work slot, allocating one on first use.
CommentWriteResult SetEditedComment(const std::string& database, MoveRecord& record,
                                    std::string_view text, UserMessages& messages);
// Removing a comment in the editor: frees the work slot and clears the record's slot byte.
bool RemoveEditedComment(const std::string& database, MoveRecord& record, UserMessages& messages);

// --- saving -----------------------------------------------------------------------

struct StoredComments {
  CommentRefList added;  // every number allocated, to release if the store fails
  int lost = 0;          // comments that could not be stored; their references are 0
  CommentStatus lastFailure = CommentStatus::kOk;
};

// Writes the text of every work slot of records 0..count + 1 as a new comment and puts
// the new reference into the record; records without a work slot get (0, 0). The
// caller copies the references into the PlusMoveBlock (moves) and the PlusIndexRecord
// (records 0 and count + 1) before storing the game.
StoredComments StoreEditedComments(const std::string& database, TKifData& game,
                                   UserMessages& messages);

// Frees the given comments; stops at the first failure (after its message).
bool ReleaseComments(const std::string& database, const CommentRefList& refs,
                     UserMessages& messages);
// After a successful store: frees every comment of before that records 0..count + 1 of
// after no longer refer to.
bool ReleaseReplacedComments(const std::string& database, const CommentRefList& before,
                             const TKifData& after, UserMessages& messages);

struct CommentSaveResult {
  bool gameStored = false;
  int commentsLost = 0;
  // kCommentsFull: the caller shows CommentsFullText() on the status bar.
  CommentStatus lastFailure = CommentStatus::kOk;
};

// The whole save: StoreEditedComments, then storeGame (which writes the game with the
// references now in the records), then, only when it succeeded, the release of
// keptAside (the game's references as last read or written; empty for a game saved as
// a new one, so the game it came from keeps its comments). When storeGame fails, the
// new comments are released and the records get back their earlier references.
CommentSaveResult SaveEditedComments(const std::string& database, TKifData& game,
                                     const CommentRefList& keptAside,
                                     const std::function<bool()>& storeGame,
                                     UserMessages& messages);

// A comment edited while viewing a stored game: the text is written in place under
// current, or under a new number when current is empty, and storeReference (which
// writes the reference into the game's PlusMoveEntry or PlusIndexRecord) is called with
// the reference. An empty text stores (0, 0) and then frees current. A failed
// storeReference releases a number allocated here and leaves current in use. The
// result holds the reference stored afterwards: the new one, (0, 0) after a removal,
// current after any failure.
CommentWriteResult UpdateStoredComment(const std::string& database, CommentRef current,
                                       std::string_view text,
                                       const std::function<bool(CommentRef)>& storeReference,
                                       UserMessages& messages);

}  // namespace sorvi
