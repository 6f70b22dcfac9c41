#include "interchange/game_store.h"

#include <optional>

#include "database/chain_bitmap.h"
#include "database/comment_editing.h"
#include "database/comment_file.h"
#include "database/comment_work_file.h"
#include "database/database_files.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"

namespace sorvi {

namespace {

// Writes the comments straight into the comment files, in entry order, with the numbers
// and texts a save through the work file would give them (at most kWorkSlotCount a game,
// each its first 256 bytes up to a NUL) at a fraction of the file work. The references
// go into the move records.
CommentRefList WriteImportedComments(const std::string& db, TKifData& game,
                                     const std::map<int, std::string>& comments, int& lost,
                                     UserMessages& messages) {
  CommentRefList added;
  NewCommentWriter writer(db);
  int taken = 0;
  for (const auto& [entry, text] : comments) {
    if (entry < 0 || entry > game.moveCount + 1 || text.empty()) continue;
    if (++taken > kWorkSlotCount) {
      ++lost;
      continue;
    }
    std::string_view kept = std::string_view(text).substr(0, kWorkRecordSize);
    kept = kept.substr(0, kept.find('\0'));
    const CommentWriteResult written = writer.Write(kept, messages);
    if (!written.Ok()) {
      ++lost;
      continue;
    }
    MoveRecord& record = game.moves[entry];
    record.commentFile = static_cast<std::uint8_t>(written.file);
    record.commentNumber = static_cast<std::uint16_t>(written.number);
    added.push_back({written.file, written.number});
  }
  return added;
}

// Appends the moves, then the extended records; when those fail the moves go again, so
// no half game is left. The game's number, or nullopt.
std::optional<std::int32_t> StorePlusImport(DatabaseSession& db, const TKifData& game,
                                            EncodedMoves& encoded, IndexRecord& index,
                                            PlusIndexRecord& plus, UserMessages& messages) {
  const DatabaseSession::AppendMark mark = db.MarkAppends();
  const std::optional<std::int32_t> n =
      StoreGame(db, index, encoded.slots, kAppendGame, false, messages);
  if (!n) return std::nullopt;
  CopyCommentRefsIntoBlock(game, encoded.storedMoves, encoded.block);
  const MoveRecord& start = game.moves[0];
  const MoveRecord& end = game.moves[game.moveCount + 1];
  plus.startCommentFile = start.commentFile;
  plus.startCommentNumber = start.commentNumber;
  plus.endCommentFile = end.commentFile;
  plus.endCommentNumber = end.commentNumber;
  plus.chainNumber = index.chainNumber;
  if (StorePlusGame(db, plus, encoded.block, false, kAppendGame, messages)) return n;
  db.CutBackTo(mark, messages);
  if (index.chainNumber != 0) FreeChainNumber(index.chainNumber, db.Path(SetFile::kKp2));
  return std::nullopt;
}

}  // namespace

StoreOutcome StoreImportedGame(const ImportTarget& target, TKifData& game,
                               const std::map<int, std::string>& comments, IndexRecord index,
                               PlusIndexRecord plus, UserMessages& messages) {
  StoreOutcome out;
  EncodedMoves encoded = EncodeMoves(game);
  if (!encoded.complete) return out;
  std::optional<DatabaseSession> ownSession;
  if (target.session == nullptr) ownSession.emplace(target.idxPath, target.kind);
  DatabaseSession& db = target.session != nullptr ? *target.session : *ownSession;
  if (target.kind == DatabaseKind::kPlain) {
    const std::optional<std::int32_t> n =
        StoreGame(db, index, encoded.slots, kAppendGame, false, messages);
    out.stored = n.has_value();
    out.gameNumber = n.value_or(0);
    return out;
  }
  for (MoveRecord& m : game.moves) {
    m.workCommentSlot = 0;
    m.commentFile = 0;
    m.commentNumber = 0;
  }
  const CommentRefList added =
      WriteImportedComments(target.idxPath, game, comments, out.commentsLost, messages);
  const std::optional<std::int32_t> n = StorePlusImport(db, game, encoded, index, plus, messages);
  out.stored = n.has_value();
  out.gameNumber = n.value_or(0);
  if (!out.stored) {
    // The game is not kept, so neither are its comments.
    ReleaseComments(target.idxPath, added, messages);
    for (MoveRecord& m : game.moves) {
      m.commentFile = 0;
      m.commentNumber = 0;
    }
  }
  return out;
}

}  // namespace sorvi
