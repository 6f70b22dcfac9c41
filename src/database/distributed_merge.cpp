/*
 * Merges distributed data into a plain target by rebuilding the target: first every distributed
 * game, then the target's games from the first one whose date number is below oldestDate onward.
 * Before asking for confirmation, both dates must convert to era text and the target must have no
 * .ipx. OverflowMover puts each long distributed game's overflow into the target's .kf2 under a
 * newly allocated chain number. Its destructor frees those numbers unless Keep() is called once
 * the rebuild has committed. After the commit, the chain numbers of the target games left out are
 * freed.
 */
#include "database/distributed_merge.h"

#include <optional>
#include <vector>

#include "database/chain_bitmap.h"
#include "database/database_rebuild.h"
#include "database/file_messages.h"
#include "database/game_copy.h"
#include "database/index_file.h"
#include "database/move_storage.h"
#include "database/sort_order.h"
#include "model/era_date.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

const std::string kCaption = "【 併 合 中 】";

// The date number is split into date / 10000, date / 100 % 100 and date % 100; 12345678 gives
// 1234, 56 and 78.
std::optional<std::string> EraText(std::int64_t date) {
  return EraDateText(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                     static_cast<int>(date % 100));
}

// Gives long distributed games chain numbers of the target and writes their overflow
// there; the numbers taken are kept for freeing if the merge is given up.
class OverflowMover {
 public:
  // Only references to the two paths are held, so the strings must outlive the mover.
  OverflowMover(const std::string& from, const std::string& to, UserMessages& messages)
      : from_(from), to_(to), messages_(messages) {}
  // Any return before Keep(), including a failed write, gives the taken chain numbers back.
  ~OverflowMover() {
    for (int c : taken_) FreeChainNumber(c, SiblingPath(to_, ext::kKp2));
  }
  void Keep() { taken_.clear(); }

  // The chain number of game n in the target; 0 when it needs none or every number is
  // taken (the game then keeps its first 256 slots). False (after a message) when the
  // number or the overflow could not be written.
  bool Move(std::int32_t n, IndexRecord& record) {
    const int c = record.chainNumber;
    // Cleared first, so a game that needs no overflow, or has a number out of range, goes to the
    // target with chain 0.
    record.chainNumber = 0;
    if (c < 1 || c > kMaxChainNumber) return true;
    const std::optional<MoveSlots> slots = ReadMoveSlots(from_, n, c);
    // A list whose slot kSlotsPerRecord has destination 0 ends within the first record and needs
    // no overflow.
    if (!slots || (*slots)[kSlotsPerRecord].destination == 0) return true;
    const ChainAllocation allocation = AllocateChainNumber(SiblingPath(to_, ext::kKp2), messages_);
    // When no number is given, only a full table lets the game go on without overflow; any other
    // allocation failure stops the merge.
    if (allocation.number == 0) return allocation.tableFull;
    const ChainNumber taken = allocation.number;
    // The number is recorded before the write, so it is freed even when the write below fails.
    taken_.push_back(taken);
    const std::string kf2Path = SiblingPath(to_, ext::kKf2);
    std::optional<RecordFile> kf2 = RecordFile::Open(kf2Path, RecordFile::Access::kReadWrite);
    if (!kf2 ||
        !kf2->WriteAt(std::uint64_t{taken - 1u} * kKifRecordSize, SerializeSlotRecord(*slots, 1)) ||
        !kf2->Sync()) {
      ShowWriteError(messages_, kf2Path);
      return false;
    }
    record.chainNumber = taken;
    return true;
  }

 private:
  const std::string& from_;
  const std::string& to_;
  UserMessages& messages_;
  std::vector<int> taken_;
};

bool Rebuild(const std::string& targetIdx, const std::string& distributedIdx,
             std::int64_t oldestDate, Progress& progress, UserMessages& messages) {
  const std::optional<IndexFile> distributed = ReadIndexFile(distributedIdx);
  const std::optional<IndexFile> target = ReadIndexFile(targetIdx);
  std::optional<GameRecordSource> fromDistributed =
      GameRecordSource::Open(distributedIdx, DatabaseKind::kPlain, messages);
  std::optional<GameRecordSource> fromTarget =
      GameRecordSource::Open(targetIdx, DatabaseKind::kPlain, messages);
  // The message names the index that could not be read, and the distributed one when neither could
  // be read.
  if (!distributed || !target) ShowReadError(messages, distributed ? targetIdx : distributedIdx);
  if (!distributed || !target || !fromDistributed || !fromTarget) return false;
  // The rebuilt set starts from the distributed data's header.
  SetRebuild rebuild(targetIdx, DatabaseKind::kPlain, distributed->header, messages);
  if (!rebuild.Started()) return false;
  OverflowMover overflow(distributedIdx, targetIdx, messages);
  for (std::size_t i = 0; i < distributed->records.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i + 1);
    IndexRecord record = distributed->records[i];
    if (!overflow.Move(n, record) || !rebuild.AddGame(*fromDistributed, n, record)) return false;
    if (n % 1000 == 0) progress.Report(kCaption, n);
  }
  std::size_t first = 0;  // the first target game older than all distributed ones
  // The scan stops at the first target game dated before oldestDate; later target games are all
  // kept without their dates being checked.
  while (first < target->records.size() && DateNumber(target->records[first]) >= oldestDate) {
    ++first;
  }
  for (std::size_t i = first; i < target->records.size(); ++i) {
    if (!rebuild.AddGame(*fromTarget, static_cast<std::int32_t>(i + 1), target->records[i])) {
      return false;
    }
  }
  if (!rebuild.Commit()) return false;
  // Keep() comes only after a successful commit, so a failed merge frees every chain number it
  // took.
  overflow.Keep();
  const std::string kp2 = SiblingPath(targetIdx, ext::kKp2);
  // The dropped target games' chain numbers are freed only after the commit, so their overflow
  // stays usable if the merge fails.
  for (std::size_t i = 0; i < first; ++i) FreeChainNumber(target->records[i].chainNumber, kp2);
  return true;
}

}  // namespace

MergeOutcome MergeDistributedData(const std::string& targetIdx, const std::string& distributedIdx,
                                  std::int64_t oldestDate, std::int64_t newestDate,
                                  Progress& progress, UserMessages& messages) {
  const std::optional<std::string> oldest = EraText(oldestDate);
  if (!oldest) {
    messages.Show(MessageKind::kError, "併合エラー１");
    return MergeOutcome::kFailed;
  }
  const std::optional<std::string> newest = EraText(newestDate);
  if (!newest) {
    messages.Show(MessageKind::kError, "併合エラー２");
    return MergeOutcome::kFailed;
  }
  // Only the index and move files are rewritten; plus files would no longer match.
  if (FileExists(SiblingPath(targetIdx, ext::kIpx))) {
    messages.Show(MessageKind::kWarning, KindMismatchText());
    return MergeOutcome::kFailed;
  }
  // The paths are converted to Shift JIS for the message, and "\r" breaks its lines.
  const std::string question = Utf8ToSjisLossy(targetIdx) + " に" + "\r" +
                               Utf8ToSjisLossy(distributedIdx) + " を" + "\r" +
                               "併合します。（配布データの併合）" + "\r\r" + "配布データ日付： " +
                               *oldest + " ～ " + *newest + "\r\r" + "よろしいですか？";
  if (!messages.Confirm(question)) return MergeOutcome::kDeclined;
  progress.Report(kCaption, 0);
  if (!Rebuild(targetIdx, distributedIdx, oldestDate, progress, messages)) {
    return MergeOutcome::kFailed;
  }
  messages.Show(MessageKind::kInformation, "\r配布データ併合処理が終わりました。");
  return MergeOutcome::kDone;
}

}  // namespace sorvi
