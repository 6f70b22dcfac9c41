#include "database/game_copy.h"

#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include "database/chain_bitmap.h"
#include "database/comment_editing.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/index_file.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "database/replace_journal.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kProgressStep = 1000;

bool SameSet(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

// Appends games of one database to another and, when asked, takes them all back.
class GameCopier {
 public:
  GameCopier(const std::string& source, const IndexFile& sourceIndex, const std::string& target,
             DatabaseKind targetKind, UserMessages& messages)
      : source_(source),
        sourceIndex_(sourceIndex),
        target_(target),
        targetKind_(targetKind),
        messages_(messages) {}

  // Notes the target's sizes and header; false when its index cannot be read.
  bool Begin();
  bool Copy(std::int32_t n);
  // Cuts the target back to what Begin saw and frees the numbers taken since.
  void RollBack();
  int CommentsLost() const { return lost_; }

 private:
  CommentRef Rehome(CommentRef ref);
  void RehomeComments(PlusIndexRecord& plus, PlusMoveBlock& block);

  const std::string& source_;
  const IndexFile& sourceIndex_;
  const std::string& target_;
  DatabaseKind targetKind_;
  UserMessages& messages_;
  std::vector<std::pair<std::string, std::uint64_t>> sizes_;
  IndexBytes header_{};
  std::vector<int> chains_;
  CommentRefList comments_;
  int lost_ = 0;
};

bool GameCopier::Begin() {
  std::vector<std::string_view> extensions = {ext::kIdx, ext::kKif};
  if (targetKind_ == DatabaseKind::kPlus)
    extensions.insert(extensions.end(), {ext::kIpx, ext::kKpf});
  for (std::string_view extension : extensions) {
    const std::string path = SiblingPath(target_, extension);
    std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kRead);
    if (!file) {
      ShowReadError(messages_, path);
      return false;
    }
    if (extension == ext::kIdx && file->ReadAt(0, header_) != header_.size()) {
      ShowReadError(messages_, path);
      return false;
    }
    sizes_.emplace_back(path, file->Size());
  }
  return true;
}

void GameCopier::RollBack() {
  for (const auto& [path, size] : sizes_) {
    std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kReadWrite);
    if (!file || !file->Resize(size)) continue;
    if (path == sizes_.front().first) file->WriteAt(0, header_);
    file->Close();
  }
  const std::string kp2 = SiblingPath(target_, ext::kKp2);
  for (int c : chains_) FreeChainNumber(c, kp2);
  ReleaseComments(target_, comments_, messages_);
}

CommentRef GameCopier::Rehome(CommentRef ref) {
  if (ref.IsEmpty()) return {};
  const std::optional<std::string> text = TryReadComment(source_, ref.file, ref.number, messages_);
  const CommentWriteResult written =
      text ? WriteComment(target_, 0, 0, *text, messages_) : CommentWriteResult{};
  if (!text || !written.Ok()) {
    ++lost_;
    return {};
  }
  comments_.push_back({written.file, written.number});
  return {written.file, written.number};
}

void GameCopier::RehomeComments(PlusIndexRecord& plus, PlusMoveBlock& block) {
  const CommentRef start = Rehome({plus.startCommentFile & 0x0F, plus.startCommentNumber});
  plus.startCommentFile = static_cast<std::uint8_t>(start.file);
  plus.startCommentNumber = static_cast<std::uint16_t>(start.number);
  const CommentRef end = Rehome({plus.endCommentFile & 0x0F, plus.endCommentNumber});
  plus.endCommentFile = static_cast<std::uint8_t>(end.file);
  plus.endCommentNumber = static_cast<std::uint16_t>(end.number);
  for (PlusMoveEntry& e : block) {
    const CommentRef moved = Rehome({e.CommentFile(), e.commentNumber});
    e.SetCommentFile(static_cast<std::uint8_t>(moved.file));
    e.commentNumber = static_cast<std::uint16_t>(moved.number);
  }
}

bool GameCopier::Copy(std::int32_t n) {
  IndexRecord record = sourceIndex_.records[static_cast<std::size_t>(n - 1)];
  const int sourceChain = record.chainNumber;
  const std::optional<MoveSlots> slots = ReadMoveSlots(source_, n, sourceChain);
  if (!slots) {
    ShowReadError(messages_, SiblingPath(source_, ext::kKif));
    return false;
  }
  record.chainNumber = 0;
  // Copies keep long games whole in either kind: StoreGame's overflow step takes a
  // chain number of the target (creating its .kp2 and .kf2) when slot 257 is used.
  if (!StoreGame(target_, DatabaseKind::kPlus, record, *slots, kAppendGame, false, messages_)) {
    return false;
  }
  if (record.chainNumber != 0) chains_.push_back(record.chainNumber);
  if (targetKind_ != DatabaseKind::kPlus) return true;
  PlusIndexRecord plus = ReadPlusIndexRecord(source_, n, messages_).value_or(PlusIndexRecord{});
  PlusMoveBlock block =
      ReadPlusMoveBlock(source_, n, sourceChain, messages_).value_or(PlusMoveBlock{});
  RehomeComments(plus, block);
  plus.chainNumber = record.chainNumber;
  return StorePlusGame(target_, plus, block, false, kAppendGame, messages_).has_value();
}

CopyResult CopyAll(const std::string& source, const IndexFile& sourceIndex,
                   const std::vector<std::int32_t>& games, const std::string& target,
                   DatabaseKind targetKind, const std::string& caption, Progress& progress,
                   UserMessages& messages) {
  CopyResult result;
  GameCopier copier(source, sourceIndex, target, targetKind, messages);
  if (!copier.Begin()) return result;
  for (std::int32_t n : games) {
    const bool known = n >= 1 && static_cast<std::size_t>(n) <= sourceIndex.records.size();
    if (!known || !copier.Copy(n)) {
      copier.RollBack();
      return result;
    }
    if (++result.copied % kProgressStep == 0)
      progress.Report(caption, static_cast<long>(result.copied));
  }
  result.ok = true;
  result.commentsLost = copier.CommentsLost();
  return result;
}

std::vector<std::string> SetFiles(const std::string& idxPath) {
  std::vector<std::string> files;
  for (std::string_view e : {ext::kIdx, ext::kKif, ext::kKf2, ext::kKp2, ext::kIpx, ext::kKpf,
                             std::string_view(".cp$"), ext::kReplaceJournal}) {
    files.push_back(SiblingPath(idxPath, e));
  }
  for (int k = 0; k < kCommentFileCount; ++k) files.push_back(CommentFilePath(idxPath, k));
  return files;
}

}  // namespace

CopyResult AppendDatabase(const std::string& sourceIdx, const std::string& targetIdx,
                          DatabaseKind targetKind, Progress& progress, UserMessages& messages) {
  if (SameSet(sourceIdx, targetIdx)) return {};
  DatabaseState sourceState;
  const CheckResult check = CheckDatabase(sourceIdx, sourceState, messages);
  const bool usable = targetKind == DatabaseKind::kPlus
                          ? check == CheckResult::kPlus
                          : check == CheckResult::kPlain || check == CheckResult::kPlus;
  const std::optional<IndexFile> index = usable ? ReadIndexFile(sourceIdx) : std::nullopt;
  if (!index) return {};
  std::vector<std::int32_t> games(index->records.size());
  for (std::size_t i = 0; i < games.size(); ++i) games[i] = static_cast<std::int32_t>(i + 1);
  return CopyAll(sourceIdx, *index, games, targetIdx, targetKind, "【 併 合 中 】", progress,
                 messages);
}

std::string KindMismatchText() { return "\rファイル形式が異なるため書込み出来ません！"; }

CopyTarget CheckCopyTarget(DatabaseKind sourceKind, const std::string& targetIdx) {
  bool any = false;
  for (const std::string& path : SetFiles(targetIdx)) any = any || FileExists(path);
  if (!any) return CopyTarget::kNew;
  const bool plusFiles = FileExists(SiblingPath(targetIdx, ext::kIpx)) ||
                         FileExists(SiblingPath(targetIdx, ext::kKpf)) ||
                         FileExists(SiblingPath(targetIdx, ext::kCp0));
  const bool plainFiles = FileExists(targetIdx) || FileExists(SiblingPath(targetIdx, ext::kKif));
  if (sourceKind == DatabaseKind::kPlain ? plusFiles : plainFiles && !plusFiles) {
    return CopyTarget::kKindMismatch;
  }
  return CopyTarget::kExists;
}

CopyResult CopyGamesTo(const DatabaseState& state, const std::string& targetIdx, bool onlySelected,
                       CopyMode mode, Progress& progress, UserMessages& messages) {
  if (SameSet(state.idxPath, targetIdx)) return {};
  const CopyTarget target = CheckCopyTarget(state.kind, targetIdx);
  if (mode == CopyMode::kAppend && target == CopyTarget::kKindMismatch) {
    messages.Show(MessageKind::kWarning, KindMismatchText());
    return {};
  }
  if (mode == CopyMode::kCreate || target == CopyTarget::kNew) {
    std::error_code ec;
    for (const std::string& path : SetFiles(targetIdx)) fs::remove(path, ec);
    if (!CreatePlainFiles(targetIdx) ||
        (state.kind == DatabaseKind::kPlus && !CreatePlusFiles(targetIdx))) {
      ShowWriteError(messages, targetIdx);
      return {};
    }
  }
  DatabaseState targetState;
  const CheckResult check = CheckDatabase(targetIdx, targetState, messages);
  const CheckResult wanted =
      state.kind == DatabaseKind::kPlus ? CheckResult::kPlus : CheckResult::kPlain;
  const std::optional<IndexFile> index = ReadIndexFile(state.idxPath);
  if (check != wanted || !index) {
    ShowReadError(messages, check != wanted ? targetIdx : state.idxPath);
    return {};
  }
  std::vector<std::int32_t> games;
  for (const GameListEntry& e : state.gameList) {
    if (!onlySelected || e.selected == 1) games.push_back(e.recordNumber);
  }
  return CopyAll(state.idxPath, *index, games, targetIdx, state.kind, "", progress, messages);
}

}  // namespace sorvi
