/*
 * Appends games from one database to another as a single undoable step. GameCopier opens the
 * source read-only and the target as a plus session, and keeps in the target's undo journal all
 * the files the copy may change. It appends each game's index record, moves and overflow chain,
 * plus its comments for a plus target, then syncs and finishes the journal. Calls run Begin, Copy
 * per game, then Finish, with RollBack after any failure. CopyAll drives that order,
 * AppendDatabase copies a whole database, and CopyGamesTo fills an existing set or a staged new
 * one installed only when complete.
 */
#include "database/game_copy.h"

#include <algorithm>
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
#include "database/same_database.h"
#include "database/staged_set.h"
#include "database/undo_journal.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// 2500 copied games give progress reports at 1000 and 2000.
constexpr std::int64_t kProgressStep = 1000;

// Appends games of one database to another and, when asked, takes them all back.
class GameCopier {
 public:
  // source and target are held by reference, so the strings passed in must outlive the copier.
  GameCopier(const std::string& source, const IndexFile& sourceIndex, const std::string& target,
             DatabaseKind targetKind, UserMessages& messages)
      : source_(source),
        sourceIndex_(sourceIndex),
        target_(target),
        targetKind_(targetKind),
        messages_(messages),
        from_(source, DatabaseKind::kPlus, RecordFile::Access::kRead),
        // Copies keep long games whole in either kind: the plus session's overflow step
        // takes a chain number of the target (creating its .kp2 and .kf2) when slot 257
        // is used.
        to_(target, DatabaseKind::kPlus),
        journal_(target) {
    to_.BatchAppends();
  }

  // Keeps what the copy may change in the target's undo journal; false when the
  // target cannot be read or the journal written.
  bool Begin();
  // Copies source game n, counted from 1, to the end of the target; false after its error is
  // shown.
  bool Copy(std::int32_t n);
  // Puts the copied games on disk; false when they could not be.
  bool Finish() { return to_.Sync(messages_) && journal_.Finish(); }
  // Puts the target back as Begin saw it: files, chain numbers, comment numbers.
  void RollBack() {
    // The target session is closed before the journal restores the files beneath it.
    to_.Close();
    journal_.RollBack();
  }
  // Comments dropped because the source could not give them or the target could not take them.
  int CommentsLost() const { return lost_; }

 private:
  // The comment's number in the target; nullopt when writing it failed.
  std::optional<CommentRef> Rehome(CommentRef ref);
  bool RehomeComments(PlusIndexRecord& plus, PlusMoveBlock& block);

  const std::string& source_;
  const IndexFile& sourceIndex_;
  const std::string& target_;
  DatabaseKind targetKind_;
  UserMessages& messages_;
  DatabaseSession from_;
  DatabaseSession to_;
  UndoJournal journal_;
  int lost_ = 0;
};

bool GameCopier::Begin() {
  // The plain files every target has, plus .ipx and .kpf for a plus target; each must open, and
  // the .idx must hold at least one record-sized header.
  std::vector<std::string_view> extensions = {ext::kIdx, ext::kKif};
  if (targetKind_ == DatabaseKind::kPlus)
    extensions.insert(extensions.end(), {ext::kIpx, ext::kKpf});
  for (std::string_view extension : extensions) {
    const std::string path = SiblingPath(target_, extension);
    std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kRead);
    if (!file || (extension == ext::kIdx && file->Size() < kIdxRecordSize)) {
      ShowReadError(messages_, path);
      return false;
    }
    // The appended records are cut off again; of the .idx the header count is put back.
    journal_.Keep(path, 0, extension == ext::kIdx ? kIdxRecordSize : 0);
  }
  // New chain numbers and overflow records, and in a plus target new comments.
  journal_.Keep(SiblingPath(target_, ext::kKf2));
  // The chain bitmap at the start of the .kp2 is kept, since appended long games take chain
  // numbers from it.
  journal_.Keep(SiblingPath(target_, ext::kKp2), 0, sizeof(ChainBitmap));
  if (targetKind_ == DatabaseKind::kPlus) {
    // Each comment file keeps its first record-sized part too.
    for (int k = 0; k < kCommentFileCount; ++k) {
      journal_.Keep(CommentFilePath(target_, k), 0, kCommentRecordSize);
    }
  }
  // Nothing is copied unless the journal could be written.
  return journal_.Begin(messages_);
}

std::optional<CommentRef> GameCopier::Rehome(CommentRef ref) {
  // An empty reference stays empty without any read.
  if (ref.IsEmpty()) return CommentRef{};
  const std::optional<std::string> text = TryReadComment(source_, ref.file, ref.number, messages_);
  const CommentWriteResult written =
      text ? WriteComment(target_, 0, 0, *text, messages_) : CommentWriteResult{};
  // A comment the target cannot take is lost; one it failed to write stops the copy.
  if (text && written.status == CommentStatus::kFileError) return std::nullopt;
  // A text the source could not give, or any other non-Ok write status, drops only this comment
  // and counts it.
  if (!text || !written.Ok()) {
    ++lost_;
    return CommentRef{};
  }
  return CommentRef{written.file, written.number};
}

bool GameCopier::RehomeComments(PlusIndexRecord& plus, PlusMoveBlock& block) {
  // Only the low four bits of the stored file byte are taken as the comment file. The end comment
  // is moved only after the start comment was, and either failing stops the copy.
  const std::optional<CommentRef> start =
      Rehome({plus.startCommentFile & 0x0F, plus.startCommentNumber});
  const std::optional<CommentRef> end =
      start ? Rehome({plus.endCommentFile & 0x0F, plus.endCommentNumber}) : std::nullopt;
  if (!end) return false;
  // The record is rewritten only once both new references are known.
  plus.startCommentFile = static_cast<std::uint8_t>(start->file);
  plus.startCommentNumber = static_cast<std::uint16_t>(start->number);
  plus.endCommentFile = static_cast<std::uint8_t>(end->file);
  plus.endCommentNumber = static_cast<std::uint16_t>(end->number);
  // Each move entry is changed in place; the first write failure returns false, leaving later
  // entries unmoved.
  for (PlusMoveEntry& e : block) {
    const std::optional<CommentRef> moved = Rehome({e.CommentFile(), e.commentNumber});
    if (!moved) return false;
    e.SetCommentFile(static_cast<std::uint8_t>(moved->file));
    e.commentNumber = static_cast<std::uint16_t>(moved->number);
  }
  return true;
}

bool GameCopier::Copy(std::int32_t n) {
  // A copy of the source's in-memory record, so its chain number can be changed for the target.
  IndexRecord record = sourceIndex_.records[static_cast<std::size_t>(n - 1)];
  const int sourceChain = record.chainNumber;
  const std::optional<MoveSlots> slots = ReadMoveSlots(from_, n, sourceChain);
  if (!slots) {
    ShowReadError(messages_, SiblingPath(source_, ext::kKif));
    return false;
  }
  // Cleared so the target session takes its own chain number when slot 257 is used; the source's
  // number means nothing in the target.
  record.chainNumber = 0;
  if (!StoreGame(to_, record, *slots, kAppendGame, false, messages_)) return false;
  if (!KeptWhole(*slots, record.chainNumber, target_, messages_)) return false;
  // A plain target gets no plus records, and so no comments.
  if (targetKind_ != DatabaseKind::kPlus) return true;
  // Missing plus data reads as default records, so the game is still copied, only without its
  // comments.
  PlusIndexRecord plus = ReadPlusIndexRecord(source_, n, messages_).value_or(PlusIndexRecord{});
  PlusMoveBlock block =
      ReadPlusMoveBlock(from_, n, sourceChain, messages_).value_or(PlusMoveBlock{});
  if (!RehomeComments(plus, block)) return false;
  // The plus record points at the chain number the target gave the moves.
  plus.chainNumber = record.chainNumber;
  return StorePlusGame(to_, plus, block, false, kAppendGame, messages_).has_value();
}

CopyResult CopyAll(const std::string& source, const IndexFile& sourceIndex,
                   const std::vector<std::int32_t>& games, const std::string& target,
                   DatabaseKind targetKind, const std::string& caption, Progress& progress,
                   UserMessages& messages) {
  CopyResult result;
  GameCopier copier(source, sourceIndex, target, targetKind, messages);
  // When Begin fails, copied stays 0 and ok false, with nothing changed.
  if (!copier.Begin()) return result;
  for (std::int32_t n : games) {
    // An unknown game number or any failed copy takes back every game copied so far, not only the
    // last.
    const bool known = n >= 1 && static_cast<std::size_t>(n) <= sourceIndex.records.size();
    if (!known || !copier.Copy(n)) {
      copier.RollBack();
      result.copied = 0;
      return result;
    }
    if (++result.copied % kProgressStep == 0)
      progress.Report(caption, static_cast<long>(result.copied));
  }
  if (!copier.Finish()) {
    ShowWriteError(messages, target);
    copier.RollBack();
    result.copied = 0;
    return result;
  }
  result.ok = true;
  result.commentsLost = copier.CommentsLost();
  return result;
}

// Every path a set can have, journals, ".cp$" and each comment file included, used to tell whether
// a target set exists at all.
std::vector<std::string> SetFiles(const std::string& idxPath) {
  std::vector<std::string> files;
  for (std::string_view e : {ext::kIdx, ext::kKif, ext::kKf2, ext::kKp2, ext::kIpx, ext::kKpf,
                             std::string_view(".cp$"), ext::kReplaceJournal, ext::kUndoJournal}) {
    files.push_back(SiblingPath(idxPath, e));
  }
  for (int k = 0; k < kCommentFileCount; ++k) files.push_back(CommentFilePath(idxPath, k));
  return files;
}

}  // namespace

bool ChainTableFull(const std::string& kp2Path) {
  std::optional<RecordFile> file = RecordFile::Open(kp2Path, RecordFile::Access::kRead);
  ChainBitmap bitmap{};
  // True only when the .kp2 opens, the whole bitmap reads and every byte is 0xFF, that is every
  // chain number is taken; a missing or short .kp2 gives false.
  return file && file->ReadAt(0, bitmap) == bitmap.size() &&
         std::all_of(bitmap.begin(), bitmap.end(), [](std::uint8_t b) { return b == 0xFF; });
}

bool KeptWhole(const MoveSlots& slots, int chainNumber, const std::string& targetIdx,
               UserMessages& messages) {
  // Index kSlotsPerRecord is slot 257, the first past the first move record. A game that stops
  // earlier, or that got a chain number, is whole. With slot 257 used and no chain number, the
  // game passes only when the target's chain table is full; otherwise a write error names the
  // .kp2.
  if (slots[kSlotsPerRecord].destination == 0 || chainNumber != 0) return true;
  const std::string kp2Path = SiblingPath(targetIdx, ext::kKp2);
  if (ChainTableFull(kp2Path)) return true;
  ShowWriteError(messages, kp2Path);
  return false;
}

CopyResult AppendDatabase(const std::string& sourceIdx, const std::string& targetIdx,
                          DatabaseKind targetKind, Progress& progress, UserMessages& messages) {
  // A database is never appended to itself; the default result reports nothing copied.
  if (SameDatabase(sourceIdx, targetIdx)) return {};
  // A source left half-changed by a crash is first made whole, as opening it would.
  if (CompletePendingReplace(sourceIdx) == PendingReplace::kFailed) {
    ShowReadError(messages, sourceIdx);
    return {};
  }
  DatabaseState sourceState;
  const CheckResult check = CheckDatabase(sourceIdx, sourceState, messages);
  // A plus target takes only a plus source; a plain target takes either kind.
  const bool usable = targetKind == DatabaseKind::kPlus
                          ? check == CheckResult::kPlus
                          : check == CheckResult::kPlain || check == CheckResult::kPlus;
  const std::optional<IndexFile> index = usable ? ReadIndexFile(sourceIdx) : std::nullopt;
  if (!index) return {};
  std::vector<std::int32_t> games(index->records.size());
  // Games 1..n in record order.
  for (std::size_t i = 0; i < games.size(); ++i) games[i] = static_cast<std::int32_t>(i + 1);
  return CopyAll(sourceIdx, *index, games, targetIdx, targetKind, "【 併 合 中 】", progress,
                 messages);
}

std::string KindMismatchText() { return "\rファイル形式が異なるため書込み出来ません！"; }

CopyTarget CheckCopyTarget(DatabaseKind sourceKind, const std::string& targetIdx) {
  bool any = false;
  for (const std::string& path : SetFiles(targetIdx)) any = any || FileExists(path);
  // None of the set's files exist.
  if (!any) return CopyTarget::kNew;
  const bool plusFiles = FileExists(SiblingPath(targetIdx, ext::kIpx)) ||
                         FileExists(SiblingPath(targetIdx, ext::kKpf)) ||
                         FileExists(SiblingPath(targetIdx, ext::kCp0));
  const bool plainFiles = FileExists(targetIdx) || FileExists(SiblingPath(targetIdx, ext::kKif));
  // The conditional operator binds first: a plain source mismatches when any plus file exists, a
  // plus source when plain files exist without any plus file. A plus source against a target
  // holding only .idx and .kif is a mismatch; a target with only journal files is kExists.
  if (sourceKind == DatabaseKind::kPlain ? plusFiles : plainFiles && !plusFiles) {
    return CopyTarget::kKindMismatch;
  }
  return CopyTarget::kExists;
}

CopyResult CopyGamesTo(const DatabaseState& state, const std::string& targetIdx, bool onlySelected,
                       CopyMode mode, Progress& progress, UserMessages& messages) {
  if (SameDatabase(state.idxPath, targetIdx)) {
    messages.Show(MessageKind::kWarning, "\r指定したファイルは現在使用中です！");
    return {};
  }
  const CopyTarget target = CheckCopyTarget(state.kind, targetIdx);
  // A mismatch blocks only appending; creating replaces the old set.
  if (mode == CopyMode::kAppend && target == CopyTarget::kKindMismatch) {
    messages.Show(MessageKind::kWarning, KindMismatchText());
    return {};
  }
  // A new set is built beside the old one (whose files may belong to another database
  // kind) and takes its place only when complete.
  const bool create = mode == CopyMode::kCreate || target == CopyTarget::kNew;
  const std::string buildIdx = create ? StagingIdx(targetIdx) : targetIdx;
  if (create) {
    // Leftovers of an earlier staging are removed first; on failure what was made is removed and
    // the error names the target, not the staging path.
    if (!RemoveSetFiles(buildIdx) || !CreatePlainFiles(buildIdx) ||
        (state.kind == DatabaseKind::kPlus && !CreatePlusFiles(buildIdx))) {
      RemoveSetFiles(buildIdx);
      ShowWriteError(messages, targetIdx);
      return {};
    }
  }
  DatabaseState targetState;
  // A pending replace that cannot be completed counts as broken; otherwise the staged or existing
  // set must check as the source's kind.
  const CheckResult check = CompletePendingReplace(buildIdx) == PendingReplace::kFailed
                                ? CheckResult::kBroken
                                : CheckDatabase(buildIdx, targetState, messages);
  const CheckResult wanted =
      state.kind == DatabaseKind::kPlus ? CheckResult::kPlus : CheckResult::kPlain;
  const std::optional<IndexFile> index = ReadIndexFile(state.idxPath);
  if (check != wanted || !index) {
    if (create) RemoveSetFiles(buildIdx);
    ShowReadError(messages, check != wanted ? targetIdx : state.idxPath);
    return {};
  }
  std::vector<std::int32_t> games;
  for (const GameListEntry& e : state.gameList) {
    // Games in game list order; with onlySelected, only entries whose selected is 1.
    if (!onlySelected || e.selected == 1) games.push_back(e.recordNumber);
  }
  CopyResult result =
      CopyAll(state.idxPath, *index, games, buildIdx, state.kind, "", progress, messages);
  // Appending into an existing set needs no cleanup, since CopyAll has already rolled back on
  // failure.
  if (!create) return result;
  if (!result.ok) {
    RemoveSetFiles(buildIdx);
    return result;
  }
  // A failed install reports failure even though every game was copied.
  if (!InstallStagedSet(targetIdx, messages)) return CopyResult{};
  return result;
}

}  // namespace sorvi
