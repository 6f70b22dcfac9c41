/*
 * Stores a game entered or corrected in the main window, either appended as a new record or
 * written over its own record number. The moves are encoded once, up front. A store step then
 * opens a database session, writes the index record and, in a plus database, also writes the
 * extended record together with the comment references of the first and last move entries. If that
 * extended write fails for an appended game, the session is cut back to the mark taken before
 * writing. When a plus database stores moves, the store step runs inside the comment-editing save.
 */
#include "mainwindow/entry/entry_save.h"

#include "database/chain_bitmap.h"
#include "database/comment_editing.h"
#include "database/database_session.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database/plus_index_record.h"

namespace sorvi {

const char kGameSavedMessage[] = "\r棋譜を保存しました！";

namespace {

// Entry 0 is the starting position and entry moveCount + 1 is the ending, so a 30-move game takes
// its end comment from moves[31].
void TakeGameComments(const TKifData& game, PlusIndexRecord& plus) {
  const MoveRecord& start = game.moves[0];
  const MoveRecord& end = game.moves[static_cast<std::size_t>(game.moveCount + 1)];
  plus.startCommentFile = start.commentFile;
  plus.startCommentNumber = start.commentNumber;
  plus.endCommentFile = end.commentFile;
  plus.endCommentNumber = end.commentNumber;
}

}  // namespace

bool SaveEnteredGame(const EntrySave& save, EntryGame& entry, TKifData& game, UserMessages& messages) {
  const bool plus = save.kind == DatabaseKind::kPlus;
  const std::int32_t number = save.asNew ? kAppendGame : entry.recordNumber;
  // An appended game always stores its moves; header-only applies only when writing over an
  // existing number.
  const bool headerOnly = entry.headerOnly && !save.asNew;
  EncodedMoves encoded = EncodeMoves(game);
  // The slots are set in the entry before anything is written, so they stay set even when storing
  // fails.
  entry.slots = encoded.slots;

  auto store = [&]() -> bool {
    DatabaseSession db(save.idxPath, save.kind);
    // The mark is taken before any write, so a failed extended record can cut the appended data
    // back to here.
    const DatabaseSession::AppendMark mark = db.MarkAppends();
    // A working copy is used so that entry.index changes only after StoreGame succeeds.
    IndexRecord index = entry.index;
    const std::optional<std::int32_t> n =
        StoreGame(db, index, encoded.slots, number, headerOnly, messages);
    if (!n) return false;
    if (plus) {
      PlusIndexRecord record = entry.plus;
      if (!headerOnly) {
        CopyCommentRefsIntoBlock(game, encoded.storedMoves, encoded.block);
        TakeGameComments(game, record);
      }
      // With header only, -1 goes in place of the stored move count and the block is left as
      // stored.
      ComposePlusIndexRecord(save.senteName, save.goteName, index, headerOnly ? -1 : encoded.storedMoves,
                             game, record);
      record.chainNumber = index.chainNumber;
      if (!StorePlusGame(db, record, encoded.block, headerOnly, *n, messages)) {
        // No half game: an appended one goes again.
        if (save.asNew) {
          db.CutBackTo(mark, messages);
          // A chain number of 0 means none was taken, so nothing is freed in the kp2 file.
          if (index.chainNumber != 0) FreeChainNumber(index.chainNumber, db.Path(SetFile::kKp2));
        }
        return false;
      }
      entry.plus = record;
      entry.block = encoded.block;
    }
    entry.index = index;
    entry.recordNumber = *n;
    entry.listEntry = MakeGameListEntry(index, *n, -1);
    // The entry fields are already updated when Sync runs, so they stay updated even if Sync
    // reports failure.
    return db.Sync(messages);
  };

  // Plain databases and header-only corrections have no comments to move, so the store step runs
  // on its own.
  if (!plus || headerOnly) return store();
  // A new game keeps none of the comments of the game it was made from.
  CommentRefList keptAside;
  if (!save.asNew) {
    // When overwriting, the comment references of backup area 4, if present, are handed over as
    // kept aside; an appended game hands over none.
    if (const BackupArea* before = game.Backup(4)) {
      keptAside = CommentRefsOf(before->moves, before->counters.moveCount);
    }
  }
  // Only whether the game itself was stored counts as the result.
  return SaveEditedComments(save.idxPath, game, keptAside, store, messages).gameStored;
}

}  // namespace sorvi
