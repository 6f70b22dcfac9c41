/*
 * Moves a game's comments between the numbered comment files and the work file by walking move
 * records 0 through EndIndex(moveCount) and using each record's work slot and (file, number)
 * fields. Taking a game in fills work slots from the stored references. Editing changes single
 * slots. Saving turns every work slot into a newly allocated stored comment, runs the caller's
 * store callback, and frees the old numbers only once the game has been stored.
 * UpdateStoredComment keeps the same order for a single comment of a stored game: the reference is
 * written into the game before any number is freed.
 */
#include "database/comment_editing.h"

#include <algorithm>

#include "database/comment_work_file.h"

namespace sorvi {
namespace {

// Index of the end-of-game record; the arrays hold one more entry than the moves.
int EndIndex(int moveCount) { return std::clamp(moveCount, 0, kMaxMoves) + 1; }

CommentRef RefOf(const MoveRecord& record) { return {record.commentFile, record.commentNumber}; }

void SetRef(MoveRecord& record, CommentRef ref) {
  record.commentFile = static_cast<std::uint8_t>(ref.file);
  record.commentNumber = static_cast<std::uint16_t>(ref.number);
}

}  // namespace

CommentRefList CommentRefsOf(const MoveArray& moves, int moveCount) {
  CommentRefList refs;
  // The loop bound is inclusive: moveCount 10 gives EndIndex 11, so records 0..11 are visited,
  // which are the start, ten moves and the end record.
  for (int i = 0; i <= EndIndex(moveCount); ++i) {
    const CommentRef ref = RefOf(moves[static_cast<std::size_t>(i)]);
    // Empty means number 0, whatever the file field holds.
    if (!ref.IsEmpty()) refs.push_back(ref);
  }
  return refs;
}

TakeInResult TakeCommentsIntoWorkFile(const std::string& database, TKifData& game,
                                      UserMessages& messages) {
  TakeInResult result;
  // When the reset fails, the loop below never runs, so every record keeps its slot and nothing is
  // counted.
  if (!ResetWorkFile(database, true, messages)) return result;
  result.reset = true;
  for (int i = 0; i <= EndIndex(game.moveCount); ++i) {
    MoveRecord& record = game.moves[static_cast<std::size_t>(i)];
    record.workCommentSlot = 0;  // the slots of the old work file are gone
    if (record.commentNumber == 0) continue;
    // A failed read or a failed slot write both count as notTaken; the slot stays 0 while the
    // record keeps its stored reference.
    const auto text = TryReadComment(database, record.commentFile, record.commentNumber, messages);
    const CommentWriteResult written =
        text ? WriteComment(database, kWorkFile, 0, *text, messages) : CommentWriteResult{};
    if (text && written.Ok()) {
      // Work slot numbers fit in the byte because the work file has at most 255 slots.
      record.workCommentSlot = static_cast<std::uint8_t>(written.number);
      ++result.taken;
    } else {
      ++result.notTaken;
    }
  }
  return result;
}

CommentWriteResult SetEditedComment(const std::string& database, MoveRecord& record,
                                    std::string_view text, UserMessages& messages) {
  const CommentWriteResult result =
      WriteComment(database, kWorkFile, record.workCommentSlot, text, messages);
  // On failure the record keeps its earlier slot; slot 0 asks WriteComment to allocate a new one.
  if (result.Ok()) record.workCommentSlot = static_cast<std::uint8_t>(result.number);
  return result;
}

bool RemoveEditedComment(const std::string& database, MoveRecord& record, UserMessages& messages) {
  if (record.workCommentSlot == 0) return true;
  // The slot byte is cleared only after the free succeeds, so a failure leaves the record still
  // pointing at its slot.
  if (!DeleteComment(database, kWorkFile, record.workCommentSlot, messages)) return false;
  record.workCommentSlot = 0;
  return true;
}

StoredComments StoreEditedComments(const std::string& database, TKifData& game,
                                   UserMessages& messages) {
  StoredComments stored;
  for (int i = 0; i <= EndIndex(game.moveCount); ++i) {
    MoveRecord& record = game.moves[static_cast<std::size_t>(i)];
    // References are cleared before the slot check, so every record ends with either a new
    // reference or (0, 0); the old references survive only in the caller's copy.
    SetRef(record, {});
    if (record.workCommentSlot == 0) continue;
    const auto text = TryReadComment(database, kWorkFile, record.workCommentSlot, messages);
    if (!text) {
      // A lost comment leaves its record at (0, 0) and the loop goes on; lastFailure keeps only
      // the most recent cause.
      ++stored.lost;
      stored.lastFailure = CommentStatus::kFileError;
      continue;
    }
    // File 0 with number 0 allocates the first free number over all sixteen files.
    const CommentWriteResult written = WriteComment(database, 0, 0, *text, messages);
    if (!written.Ok()) {
      ++stored.lost;
      stored.lastFailure = written.status;
      continue;
    }
    const CommentRef ref{written.file, written.number};
    SetRef(record, ref);
    stored.added.push_back(ref);
  }
  return stored;
}

bool ReleaseComments(const std::string& database, const CommentRefList& refs,
                     UserMessages& messages) {
  // all_of stops at the first false, so the references after a failed one stay allocated.
  return std::all_of(refs.begin(), refs.end(), [&](const CommentRef& ref) {
    return DeleteComment(database, ref.file, ref.number, messages);
  });
}

bool ReleaseReplacedComments(const std::string& database, const CommentRefList& before,
                             const TKifData& after, UserMessages& messages) {
  const CommentRefList kept = CommentRefsOf(after.moves, after.moveCount);
  CommentRefList replaced;
  for (const CommentRef& ref : before) {
    // A reference is kept only when both its file and number match one that the saved game still
    // uses.
    if (!ref.IsEmpty() && std::find(kept.begin(), kept.end(), ref) == kept.end()) {
      replaced.push_back(ref);
    }
  }
  return ReleaseComments(database, replaced, messages);
}

CommentSaveResult SaveEditedComments(const std::string& database, TKifData& game,
                                     const CommentRefList& keptAside,
                                     const std::function<bool()>& storeGame,
                                     UserMessages& messages) {
  const int end = EndIndex(game.moveCount);
  std::vector<CommentRef> earlier;
  // These are snapshots of every record's reference taken before StoreEditedComments overwrites
  // them, so a failed store can put them back.
  for (int i = 0; i <= end; ++i) earlier.push_back(RefOf(game.moves[static_cast<std::size_t>(i)]));

  const StoredComments stored = StoreEditedComments(database, game, messages);
  CommentSaveResult result{false, stored.lost, stored.lastFailure};
  if (!storeGame()) {
    // The release result is ignored because the save is reported as failed in any case.
    ReleaseComments(database, stored.added, messages);
    for (int i = 0; i <= end; ++i) {
      SetRef(game.moves[static_cast<std::size_t>(i)], earlier[static_cast<std::size_t>(i)]);
    }
    return result;
  }
  result.gameStored = true;
  // The old numbers are freed only now, so a failure at any earlier point leaves them allocated
  // instead of the stored game pointing at freed numbers; gameStored stays true even if this
  // release fails.
  ReleaseReplacedComments(database, keptAside, game, messages);
  return result;
}

CommentWriteResult UpdateStoredComment(const std::string& database, CommentRef current,
                                       std::string_view text,
                                       const std::function<bool(CommentRef)>& storeReference,
                                       UserMessages& messages) {
  if (text.empty()) {
    // Removing a comment that does not exist succeeds and does nothing.
    if (current.IsEmpty()) return {CommentStatus::kOk, 0, 0};
    // The game's reference is cleared before the number is freed; if clearing fails, current stays
    // allocated and is still the stored reference.
    if (!storeReference({})) return {CommentStatus::kFileError, current.file, current.number};
    DeleteComment(database, current.file, current.number, messages);
    return {CommentStatus::kOk, 0, 0};
  }
  const CommentWriteResult written =
      WriteComment(database, current.file, current.number, text, messages);
  if (!written.Ok()) return {written.status, current.file, current.number};
  if (!storeReference({written.file, written.number})) {
    // Only a newly allocated number is freed. A comment rewritten in place keeps its new text
    // under the number the game still refers to.
    if (current.IsEmpty()) DeleteComment(database, written.file, written.number, messages);
    return {CommentStatus::kFileError, current.file, current.number};
  }
  return written;
}

}  // namespace sorvi
