#include "interchange/game_store.h"

#include <array>
#include <optional>

#include "database/chain_bitmap.h"
#include "database/comment_editing.h"
#include "database/comment_work_file.h"
#include "database/database_files.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"

namespace sorvi {

namespace {

// What StoreGame may change, so that it can be taken back when the extended records of a
// plus database cannot be written after it. With a session its open files are used.
class StoreSnapshot {
 public:
  explicit StoreSnapshot(const ImportTarget& target)
      : session_(target.session), idxPath_(target.idxPath) {
    if (session_ == nullptr) {
      paths_ = {idxPath_, SiblingPath(idxPath_, ext::kKif), SiblingPath(idxPath_, ext::kKf2)};
    }
    for (std::size_t k = 0; k < paths_.size(); ++k) {
      if (session_ != nullptr) {
        RecordFile* f = session_->File(kFiles[k]);
        if (f == nullptr) continue;
        sizes_[k] = f->Size();
        if (k == 0) f->ReadAt(0, header_);
        continue;
      }
      std::optional<RecordFile> f = RecordFile::Open(paths_[k], RecordFile::Access::kRead);
      if (!f) continue;
      sizes_[k] = f->Size();
      if (k == 0) f->ReadAt(0, header_);
    }
  }

  void RollBack(ChainNumber allocated) const {
    for (std::size_t k = 0; k < paths_.size(); ++k) {
      if (!sizes_[k]) continue;
      std::optional<RecordFile> own;
      RecordFile* f = session_ != nullptr ? session_->File(kFiles[k]) : nullptr;
      if (session_ == nullptr) {
        own = RecordFile::Open(paths_[k], RecordFile::Access::kReadWrite);
        f = own ? &*own : nullptr;
      }
      if (f == nullptr) continue;
      if (k == 0) f->WriteAt(0, header_);
      f->Resize(*sizes_[k]);
    }
    if (allocated != 0) FreeChainNumber(allocated, SiblingPath(idxPath_, ext::kKp2));
  }

 private:
  static constexpr std::array<SetFile, 3> kFiles = {SetFile::kIdx, SetFile::kKif, SetFile::kKf2};
  DatabaseSession* session_;
  std::string idxPath_;
  std::array<std::string, 3> paths_;
  std::array<std::optional<std::uint64_t>, 3> sizes_{};
  std::array<std::uint8_t, 32> header_{};
};

// Puts each move's comment reference into the entry of its slot.
void CopyCommentRefs(const TKifData& game, int storedMoves, PlusMoveBlock& block) {
  const int firstSlot = game.handicap == '0' ? 1 : 2;
  for (int j = 1; j <= storedMoves; ++j) {
    const int k = j + firstSlot - 1;
    if (k > kSlotCount) break;
    block[k - 1].SetCommentFile(game.moves[j].commentFile);
    block[k - 1].commentNumber = game.moves[j].commentNumber;
  }
}

std::optional<std::int32_t> StoreMoves(const ImportTarget& target, IndexRecord& index,
                                       const MoveSlots& slots, UserMessages& messages) {
  if (target.session != nullptr) {
    return StoreGame(*target.session, index, slots, kAppendGame, false, messages);
  }
  return StoreGame(target.idxPath, target.kind, index, slots, kAppendGame, false, messages);
}

bool StorePlus(const ImportTarget& target, const PlusIndexRecord& plus, const PlusMoveBlock& block,
               UserMessages& messages) {
  if (target.session != nullptr) {
    return StorePlusGame(*target.session, plus, block, false, kAppendGame, messages).has_value();
  }
  return StorePlusGame(target.idxPath, plus, block, false, kAppendGame, messages).has_value();
}

bool HasComment(const TKifData& game, const std::map<int, std::string>& comments) {
  for (const auto& [entry, text] : comments) {
    if (entry >= 0 && entry <= game.moveCount + 1 && !text.empty()) return true;
  }
  return false;
}

bool PutPendingComments(const std::string& db, TKifData& game,
                        const std::map<int, std::string>& comments, int& lost,
                        UserMessages& messages) {
  if (!ResetWorkFile(db, true, messages)) return false;
  for (const auto& [entry, text] : comments) {
    if (entry < 0 || entry > game.moveCount + 1 || text.empty()) continue;
    if (!SetEditedComment(db, game.moves[entry], text, messages).Ok()) ++lost;
  }
  return true;
}

}  // namespace

StoreOutcome StoreImportedGame(const ImportTarget& target, TKifData& game,
                               const std::map<int, std::string>& comments, IndexRecord index,
                               PlusIndexRecord plus, UserMessages& messages) {
  StoreOutcome out;
  EncodedMoves encoded = EncodeMoves(game);
  if (!encoded.complete) return out;
  if (target.kind == DatabaseKind::kPlain) {
    const std::optional<std::int32_t> n = StoreMoves(target, index, encoded.slots, messages);
    out.stored = n.has_value();
    out.gameNumber = n.value_or(0);
    return out;
  }
  for (MoveRecord& m : game.moves) {
    m.workCommentSlot = 0;
    m.commentFile = 0;
    m.commentNumber = 0;
  }
  const bool withComments = HasComment(game, comments);
  if (withComments &&
      !PutPendingComments(target.idxPath, game, comments, out.commentsLost, messages)) {
    return out;
  }
  const auto storeGame = [&]() {
    const StoreSnapshot snapshot(target);
    const std::optional<std::int32_t> n = StoreMoves(target, index, encoded.slots, messages);
    if (!n) return false;
    CopyCommentRefs(game, encoded.storedMoves, encoded.block);
    const MoveRecord& start = game.moves[0];
    const MoveRecord& end = game.moves[game.moveCount + 1];
    plus.startCommentFile = start.commentFile;
    plus.startCommentNumber = start.commentNumber;
    plus.endCommentFile = end.commentFile;
    plus.endCommentNumber = end.commentNumber;
    plus.chainNumber = index.chainNumber;
    if (!StorePlus(target, plus, encoded.block, messages)) {
      snapshot.RollBack(index.chainNumber);
      return false;
    }
    out.gameNumber = *n;
    return true;
  };
  // Without comments there is nothing for the comment files to take or give back.
  if (!withComments) {
    out.stored = storeGame();
    return out;
  }
  const CommentSaveResult saved = SaveEditedComments(target.idxPath, game, {}, storeGame, messages);
  out.stored = saved.gameStored;
  out.commentsLost += saved.commentsLost;
  return out;
}

}  // namespace sorvi
