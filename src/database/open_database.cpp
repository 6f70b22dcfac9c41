/*
 * Opens a database set from a chosen path and makes it the main window's database. OpenDatabase
 * sorts the path by extension and finishes a pending rebuild journal. It then checks the set into
 * a fresh DatabaseState, and only after the check passes loads tables and game list. Next it drops
 * the previous database's comment work file, moves the new state into ctx.state and updates the
 * caption and recent list. A refused or missing path returns before ctx.state or the menus change;
 * only a missing or broken file is also taken off the recent list.
 */
#include "database/open_database.h"

#include <filesystem>
#include <utility>

#include "database/comment_work_file.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/game_list.h"
#include "database/replace_journal.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

enum class PathKind { kIdx, kIpx, kTextRecord, kOther };

// Only ASCII letters are lowercased, so ".IDX" and ".Kif" match while other bytes of the extension
// stay as they are.
PathKind KindOfPath(const std::string& fsPath) {
  std::string ext = std::filesystem::path(fsPath).extension().string();
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == ext::kIdx) return PathKind::kIdx;
  if (ext == ext::kIpx) return PathKind::kIpx;
  if (ext == ext::kKif) return PathKind::kTextRecord;
  return PathKind::kOther;
}

bool Accepted(PathKind kind, CheckResult result) {
  if (kind == PathKind::kIpx) return result == CheckResult::kPlus;
  return result == CheckResult::kPlain || result == CheckResult::kPlus ||
         result == CheckResult::kPlusBroken;
}

// The messages of a refused database; false when the refusal is a silent one.
bool ReportRefusal(CheckResult result, const std::string& shownPath, OpenDatabaseContext& ctx) {
  // Only kBroken and kCannotOpen get a message; any other refused result returns false and
  // OpenDatabase reports kNotOpened silently.
  const std::string quoted = "\"" + shownPath + "\"";
  if (result == CheckResult::kBroken) {
    RemoveRecentFile(ctx.recent, shownPath);
    ctx.window.ShowRecentFiles(ctx.recent);
    ctx.messages.Show(MessageKind::kWarning, "\r棋譜ファイルが壊れています。\r\r" + quoted);
    return true;
  }
  if (result == CheckResult::kCannotOpen) {
    ctx.messages.Show(MessageKind::kWarning,
                      quoted + "は\r\r読み取り専用ファイルのため使用できません。");
    return true;
  }
  return false;
}

// A new state for another database; the same database keeps its current game.
DatabaseState StateFor(const std::string& idxPath, const DatabaseState& previous) {
  // Reopening the open database (same idxPath) keeps currentGame, currentIndex and currentPlus;
  // every other field starts at its default.
  DatabaseState state;
  state.idxPath = idxPath;
  if (previous.idxPath == idxPath) {
    state.currentGame = previous.currentGame;
    state.currentIndex = previous.currentIndex;
    state.currentPlus = previous.currentPlus;
  }
  return state;
}

void LoadDatabase(DatabaseState& state, bool clearHistory, OpenDatabaseContext& ctx) {
  // Tables are loaded before RefreshChoiceLists so the lists are built from the new tables; a game
  // list that fails to load only warns, and the database still counts as opened.
  LoadMasterTables(ctx.datFolder, ctx.playerOrder, true, ctx.masters, ctx.messages);
  ctx.window.RefreshChoiceLists();
  if (clearHistory) ctx.kifData.InitSlots();
  if (!LoadGameList(state)) {
    ctx.messages.Show(MessageKind::kWarning, Utf8ToSjisLossy(state.idxPath) + " 読込エラー！");
  }
}

}  // namespace

OpenOutcome OpenDatabase(const std::string& fsPath, bool clearHistory, OpenDatabaseContext& ctx) {
  const std::string shownPath = Utf8ToSjisLossy(fsPath);
  if (!FileExists(fsPath)) {
    RemoveRecentFile(ctx.recent, shownPath);
    ctx.window.ShowRecentFiles(ctx.recent);
    return OpenOutcome::kNotOpened;
  }
  const PathKind pathKind = KindOfPath(fsPath);
  if (pathKind == PathKind::kTextRecord) {
    ctx.window.ShowTextRecordFile(fsPath);
    return OpenOutcome::kTextRecord;
  }
  if (pathKind == PathKind::kOther) return OpenOutcome::kNotOpened;

  // An .ipx path is mapped to its .idx, so both extensions check and open the same set.
  const std::string idxPath = SiblingPath(fsPath, ext::kIdx);
  // A rebuild cut short leaves a journal; the set is whole again only once it is done.
  if (CompletePendingReplace(idxPath) == PendingReplace::kFailed) {
    ctx.messages.Show(MessageKind::kWarning, PendingReplaceFailedMessage(shownPath));
    return OpenOutcome::kRefused;
  }
  DatabaseState state = StateFor(idxPath, ctx.state);
  // The check fills the local state, not ctx.state, which is why a refusal leaves the open
  // database untouched.
  const CheckResult result = CheckDatabase(idxPath, state, ctx.messages);
  if (!Accepted(pathKind, result)) {
    return ReportRefusal(result, shownPath, ctx) ? OpenOutcome::kRefused : OpenOutcome::kNotOpened;
  }
  // Inconsistent plus files open as plain: storing plus records into them would write
  // onto other games, and as plain the database can be converted again.
  state.kind = result == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  if (result == CheckResult::kPlusBroken) {
    ctx.messages.Show(MessageKind::kWarning, PlusFilesMismatchMessage(shownPath));
  }
  ctx.window.ShowDatabaseMenus(state.kind);
  LoadDatabase(state, clearHistory, ctx);

  // Compared before the move below, while ctx.state still names the old database whose work file
  // must be dropped.
  const bool another = ctx.state.idxPath != idxPath;
  if (another && !ctx.state.idxPath.empty()) DeleteWorkFile(ctx.state.idxPath);
  ctx.state = std::move(state);
  if (another) ctx.window.ResetBoard();

  // Read after the move because the new kind decides whether the .ipx or the .idx is named.
  const std::string shown = Utf8ToSjisLossy(ShownDatabasePath(ctx.state));
  ctx.window.SetCaptionSuffix(DatabaseCaption(shown));
  AddRecentFile(ctx.recent, shown);
  ctx.window.ShowRecentFiles(ctx.recent);
  return OpenOutcome::kOpened;
}

OpenOutcome OpenChosenDatabase(const std::string& fsPath, OpenDatabaseContext& ctx) {
  // Unlike OpenDatabase, which drops the work file only when switching to another database, this
  // drops it even when the same database is chosen again.
  if (!ctx.state.idxPath.empty()) DeleteWorkFile(ctx.state.idxPath);
  return OpenDatabase(fsPath, true, ctx);
}

std::string DatabaseCaption(const std::string& shownPath) {
  return "　（棋譜ファイル： " + shownPath + "）";
}

std::string ShownDatabasePath(const DatabaseState& state) {
  // With no database open this returns the empty idxPath.
  if (state.idxPath.empty() || state.kind != DatabaseKind::kPlus) return state.idxPath;
  return SiblingPath(state.idxPath, ext::kIpx);
}

std::string OpenDialogFolder(const DatabaseState& state, const std::string& programFolder) {
  if (state.idxPath.empty()) return programFolder;
  return std::filesystem::path(state.idxPath).parent_path().string();
}

std::string PlusFilesMismatchMessage(const std::string& shownPath) {
  return "\r\"" + shownPath +
         "\"\r\rのプラス形式のファイル（.ipx/.kpf）が棋譜と一致しません。\r"
         "通常の棋譜ファイルとして開きます。\r\r"
         "Sorviプラス形式へ変換し直してください。";
}

std::string PendingReplaceFailedMessage(const std::string& shownPath) {
  return "\r\"" + shownPath +
         "\"\r\rの棋譜ファイルの置き換えが途中で止まっています。\r"
         "置き換えを完了できないため開けません。";
}

}  // namespace sorvi
