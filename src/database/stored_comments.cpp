/*
 * Collects a stored game's comment references: the move block is read first with its messages held
 * back, then the plus index record's start and end comments are added, then each move's comment,
 * and empty references are dropped last.
 */
#include "database/stored_comments.h"

#include "database/database_files.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"

namespace sorvi {

std::optional<CommentRefList> StoredGameComments(const std::string& idxPath, std::int32_t n,
                                                 int chainNumber, UserMessages& messages) {
  // The block read's own message would name the failure differently; this one is shown.
  RecordedMessages quiet;
  const std::optional<PlusMoveBlock> block = ReadPlusMoveBlock(idxPath, n, chainNumber, quiet);
  if (!block) {
    messages.Show(MessageKind::kError, SiblingPath(idxPath, ext::kKpf) + " エラー！");
    return std::nullopt;
  }
  CommentRefList refs;
  // An unreadable index record loses only the start and end comments; the move comments are still
  // returned.
  const std::optional<PlusIndexRecord> plus = ReadPlusIndexRecord(idxPath, n, messages);
  if (plus) {
    refs.push_back({plus->startCommentFile & 0x0F, plus->startCommentNumber});
    refs.push_back({plus->endCommentFile & 0x0F, plus->endCommentNumber});
  }
  for (const PlusMoveEntry& e : *block) refs.push_back({e.CommentFile(), e.commentNumber});
  std::erase_if(refs, [](const CommentRef& r) { return r.IsEmpty(); });
  return refs;
}

}  // namespace sorvi
