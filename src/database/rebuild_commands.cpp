/*
 * Implements the File menu commands that change the open database in bulk: merge, full merge and
 * join by appending a picked database, the distributed-data merge, sort, and duplicate removal.
 * Each command checks its preconditions, refusing with a warning through Refuse. Most then confirm
 * with the user before calling the rebuild routines in other modules. Message text is built in
 * Shift-JIS from UTF-8 paths, and nothing is kept between calls.
 */
#include "database/rebuild_commands.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_sort.h"
#include "database/distributed_merge.h"
#include "database/game_copy.h"
#include "database/game_edits.h"
#include "database/same_database.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// The path the user knows the open database by (its .ipx for a plus database), as
// message text.
std::string ShownPath(const DatabaseState& state) {
  // For a plus database the .ipx path is shown, for a plain one the .idx path, converted lossily
  // to Shift-JIS.
  return Utf8ToSjisLossy(state.kind == DatabaseKind::kPlus ? SiblingPath(state.idxPath, ext::kIpx)
                                                           : state.idxPath);
}

// Always returns false, so a command can refuse and return in one statement.
bool Refuse(UserMessages& messages, const std::string& text) {
  messages.Show(MessageKind::kWarning, text);
  return false;
}

// Whether the picked database may be appended to the open one by this command.
bool PickedIsUsable(const DatabaseState& state, MergeKind kind, const std::string& picked,
                    UserMessages& messages) {
  DatabaseState pickedState;
  const CheckResult check = CheckDatabase(picked, pickedState, messages);
  const bool join = kind == MergeKind::kJoin;
  // A plus database can only take games that have plus records too.
  const bool usable = state.kind == DatabaseKind::kPlus
                          ? check == CheckResult::kPlus
                          : check == CheckResult::kPlain || check == CheckResult::kPlus;
  if (!usable) {
    return Refuse(
        messages,
        std::string(join ? "接合" : "合併") +
            "する棋譜ファイルが壊れているか、\r読み取り専用ファイルのため使用できません。");
  }
  // This runs after the usability check, so a broken pick is reported before a same-file pick.
  if (SameDatabase(picked, state.idxPath)) {
    return Refuse(messages,
                  std::string("\r同一ファイルの") + (join ? "接合" : "合併") + "はできません！");
  }
  return true;
}

void ShowMergeDone(MergeKind kind, std::optional<std::int64_t> removed, UserMessages& messages) {
  std::string text = kind == MergeKind::kJoin ? "\rファイル接合が終わりました。"
                                              : "\rファイル合併が終わりました。";
  // The removal count is shown only for a full merge that removed at least one game. Zero, or no
  // count at all, keeps the plain done message.
  if (kind == MergeKind::kFullMerge && removed && *removed > 0) {
    text = "ファイル合併が終わりました。\r\r" + std::to_string(*removed) +
           "件の重複棋譜を削除しました。";
  }
  messages.Show(MessageKind::kInformation, text);
}

}  // namespace

bool MergeCommand(const DatabaseState& state, MergeKind kind, const std::string& pickedPath,
                  SortOrder order, Progress& progress, UserMessages& messages) {
  // An empty idxPath means no database is open.
  if (state.idxPath.empty()) {
    return Refuse(messages,
                  "棋譜ファイルが読み込まれていません！\r\r先に棋譜ファイルを読み込んでください。");
  }
  // Whichever file of the picked database was chosen, its .idx is the one checked and appended.
  const std::string picked = SiblingPath(pickedPath, ext::kIdx);
  if (!PickedIsUsable(state, kind, picked, messages)) return false;
  const std::string question = ShownPath(state) + " に" + "\r" + Utf8ToSjisLossy(pickedPath) +
                               " を" + "\r" + "併合します。" + "\r\r" + "　　　　よろしいですか？";
  if (!messages.Confirm(question)) return false;
  progress.Report("【 併 合 中 】", 0);
  // If the append fails, the command returns false and neither the sort nor the duplicate removal
  // runs.
  if (!AppendDatabase(picked, state.idxPath, state.kind, progress, messages).ok) return false;
  // The games are appended either way; a second step that fails has said why, and the
  // merge is then not reported as done.
  std::optional<std::int64_t> removed;
  bool done = true;
  if (kind == MergeKind::kMerge) {
    done = SortDatabase(state.idxPath, state.kind, order, progress, messages);
  } else if (kind == MergeKind::kFullMerge) {
    removed = RemoveDuplicates(state.idxPath, state.kind, order, progress, messages);
    done = removed.has_value();
  }
  if (done) ShowMergeDone(kind, removed, messages);
  // True even when the second step failed, because the appended games are already in the database
  // and it must be reopened.
  return true;
}

bool OpenDatabaseIsSorted(const DatabaseState& state, UserMessages& messages) {
  // A nullopt run counts as unsorted.
  const std::optional<DateRun> run = DatesDescending(state.idxPath);
  if (run && run->descending) return true;
  return Refuse(messages, "併合元の棋譜データがソートされていません。\r\r（" +
                              Utf8ToSjisLossy(state.idxPath) + "）");
}

bool DistributedMergeCommand(const DatabaseState& state, const std::string& distributedPath,
                             Progress& progress, UserMessages& messages) {
  // The sort check comes before the same-file check and before the distributed data is examined.
  if (!OpenDatabaseIsSorted(state, messages)) return false;
  if (SameDatabase(distributedPath, state.idxPath)) {
    return Refuse(messages, "\r同一ファイルの併合はできません！");
  }
  DatabaseState distributedState;
  // Only a plain distributed database is accepted; a plus one is refused as unusable.
  if (CheckDatabase(distributedPath, distributedState, messages) != CheckResult::kPlain) {
    return Refuse(
        messages,
        "併合する棋譜ファイルが壊れているか、\r読み取り専用ファイルのため使用できません。");
  }
  const std::optional<DateRun> run = DatesDescending(distributedPath);
  if (!run || !run->descending) {
    return Refuse(messages, "配布データがソートされていません。\r\r（" +
                                Utf8ToSjisLossy(distributedPath) + "）");
  }
  // The distributed data's smallest and first dates come from its own date run. Only kDone counts
  // as a change.
  return MergeDistributedData(state.idxPath, distributedPath, run->smallestDate, run->firstDate,
                              progress, messages) == MergeOutcome::kDone;
}

bool SortCommand(const DatabaseState& state, SortOrder order, Progress& progress,
                 UserMessages& messages) {
  if (state.idxPath.empty()) return Refuse(messages, "\r棋譜ファイルが読み込まれていません。");
  // Two questions are asked, first about the time a sort may take, then about the path and the
  // order; cancelling either stops the command.
  if (!messages.Confirm("棋譜件数が多い場合はソートに\r数分時間が掛かる場合があります。",
                        ConfirmButtons::kOkCancel)) {
    return false;
  }
  const std::string how =
      order == SortOrder::kDescending ? "日付逆順にソートします。" : "日付昇順にソートします。";
  if (!messages.Confirm(ShownPath(state) + " を " + "\r" + how + "\r\r" + "よろしいですか？")) {
    return false;
  }
  // Free space is checked only after both confirmations.
  if (!EnoughSpaceForRebuild(state.idxPath, state.kind)) {
    return Refuse(messages, "ディスクの空き容量が不十分のため\r\rソート処理が行えません。");
  }
  if (!SortDatabase(state.idxPath, state.kind, order, progress, messages)) return false;
  messages.Show(MessageKind::kInformation, "\rファイルのソートが終わりました。");
  return true;
}

bool RemoveDuplicatesCommand(const DatabaseState& state, SortOrder order, Progress& progress,
                             UserMessages& messages) {
  if (state.idxPath.empty()) {
    return Refuse(messages, "\rSorvi形式の棋譜ファイルが読み込まれていません。");
  }
  if (!messages.Confirm("対局日、対局者、勝敗、棋戦、戦型、手合割および手順が\rすべて同じ棋譜を削除"
                        "します。\r\rよろしいですか？",
                        ConfirmButtons::kYesCancel)) {
    return false;
  }
  if (!EnoughSpaceForRebuild(state.idxPath, state.kind)) {
    return Refuse(messages, "ディスクの空き容量が不十分のため\r\r同一棋譜削除処理が行えません。");
  }
  const std::optional<std::int64_t> removed =
      RemoveDuplicates(state.idxPath, state.kind, order, progress, messages);
  // nullopt means the removal failed and has already said why.
  if (!removed) return false;
  // A count of zero gets its own message instead of "0件".
  messages.Show(MessageKind::kInformation,
                *removed > 0 ? "\r" + std::to_string(*removed) + "件の重複棋譜を削除しました。"
                             : std::string("\r同一棋譜はありませんでした。"));
  return true;
}

}  // namespace sorvi
