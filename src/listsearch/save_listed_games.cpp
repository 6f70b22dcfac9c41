/*
 * Saves listed games into another database set. ConfirmSaveSelection runs before the file dialog.
 * SaveListedGames then adds a missing extension and checks the extension against the open
 * database's kind. It refuses the open set itself and asks whether to append when the target set
 * exists. The copy then runs, and its outcome is reported as kSaved, kStopped or kFailed.
 */
#include "listsearch/save_listed_games.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "database/game_copy.h"
#include "database/same_database.h"
#include "model/sjis.h"

namespace sorvi {

const char kNoGameToSaveText[] = "\r保存する棋譜を選択してください！";
const char kBadSaveNameText[] = "\rファイル名が正しくありません！";
const char kSaveTargetInUseText[] = "\r指定したファイルは現在使用中です！";

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Counts only entries whose selected flag is exactly 1.
std::size_t MarkedCount(const DatabaseState& state) {
  return static_cast<std::size_t>(
      std::count_if(state.gameList.begin(), state.gameList.end(),
                    [](const GameListEntry& e) { return e.selected == 1; }));
}

std::string ExistsQuestion(const std::string& shown) {
  return shown + " は既に存在します。" + "\r\r" + "追加書きしてよろしいですか？" + "\r\r" +
         "上書きする場合は「いいえ」をクリックしてください。";
}

}  // namespace

bool ConfirmSaveSelection(const DatabaseState& state, SelectionMode mode, UserMessages& messages) {
  // An empty list stops without any message.
  if (state.gameList.empty()) return false;
  if (mode == SelectionMode::kSingle) return true;
  const std::size_t marked = MarkedCount(state);
  if (marked == 0) {
    messages.Show(MessageKind::kWarning, kNoGameToSaveText);
    return false;
  }
  return messages.Confirm("選択された " + std::to_string(marked) + "個の棋譜を" + "\r" +
                              "ファイルに保存します。" + "\r\r" + "よろしいですか？",
                          ConfirmButtons::kYesCancel);
}

std::string WithDatabaseExtension(const std::string& chosen, DatabaseKind kind) {
  // "game" becomes "game.IDX"; "game.txt" keeps its extension and is rejected later by the
  // extension check.
  if (fs::path(chosen).has_extension()) return chosen;
  return chosen + (kind == DatabaseKind::kPlus ? ".IPX" : ".IDX");
}

SaveOutcome SaveListedGames(const DatabaseState& state, const std::string& chosen,
                            SelectionMode mode, UserMessages& messages, Questions& questions,
                            Progress& progress) {
  const std::string name = WithDatabaseExtension(chosen, state.kind);
  // Shift-JIS copy of the name, used only in the messages.
  const std::string shown = Utf8ToSjisLossy(name);
  const std::string wanted = state.kind == DatabaseKind::kPlus ? ".ipx" : ".idx";
  // Compared in lower case, so both "X.IPX" and "x.ipx" pass for a plus database.
  if (Lower(fs::path(name).extension().string()) != wanted) {
    messages.Show(MessageKind::kWarning, kBadSaveNameText);
    return SaveOutcome::kStopped;
  }
  // The set is named by its index; an upper-case extension keeps its case (X.IPX -> X.IDX).
  const std::string extension = fs::path(name).extension().string();
  // Any upper-case letter counts: "x.Ipx" also maps to ".IDX".
  const bool upper = extension != Lower(extension);
  const std::string targetIdx = fs::path(name).replace_extension(upper ? ".IDX" : ".idx").string();
  // Writing into the database being listed is refused.
  if (SameDatabase(targetIdx, state.idxPath)) {
    messages.Show(MessageKind::kWarning, kSaveTargetInUseText);
    return SaveOutcome::kStopped;
  }
  // Create stays the mode for a new target; only an existing set can switch it to append.
  CopyMode copyMode = CopyMode::kCreate;
  switch (CheckCopyTarget(state.kind, targetIdx)) {
    case CopyTarget::kKindMismatch:
      messages.Show(MessageKind::kWarning, KindMismatchText());
      return SaveOutcome::kStopped;
    case CopyTarget::kExists:
      switch (
          questions.Ask(MessageKind::kInformation, Buttons::kYesNoCancel, ExistsQuestion(shown))) {
        case Answer::kYes:
          copyMode = CopyMode::kAppend;
          break;
        case Answer::kNo:
          copyMode = CopyMode::kCreate;
          break;
        // Cancel, or any other answer, stops with nothing written.
        default:
          return SaveOutcome::kStopped;
      }
      break;
    case CopyTarget::kNew:
      break;
  }
  const CopyResult copied =
      CopyGamesTo(state, targetIdx, mode == SelectionMode::kMulti, copyMode, progress, messages);
  // A failed copy ends without the success message.
  if (!copied.ok) return SaveOutcome::kFailed;
  messages.Show(MessageKind::kInformation, shown + " に出力しました。");
  return SaveOutcome::kSaved;
}

}  // namespace sorvi
