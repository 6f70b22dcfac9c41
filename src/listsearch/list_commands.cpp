/*
 * Runs the delete and move commands of the game list. Each checks the list index or the marks,
 * asks for confirmation when requested, and changes the database files. Only after that does it
 * mirror the change in the list through RemoveListEntries or SwapListEntries. A failure at any
 * step returns false before the list is touched.
 */
#include "listsearch/list_commands.h"

#include <vector>

#include "database/game_edits.h"
#include "listsearch/list_paging.h"
#include "listsearch/list_row_source.h"

namespace sorvi {

const char kNoGameToDeleteText[] = "\r削除する棋譜を選択してください！";
const char kNoSpaceToDeleteText[] = "ディスクの空き容量が不十分のため\r\r削除処理が行えません。";

std::string SingleDeleteQuestion(const std::string& sente, const std::string& gote) {
  return "「" + sente + "」 x 「" + gote + "」 の" + "\r" + " 棋譜を削除します！" + "\r\r" +
         "よろしいですか？";
}

std::string MultiDeleteQuestion(std::size_t count) {
  return "選択された " + std::to_string(count) + "個の棋譜を削除します。" + "\r\r" +
         "よろしいですか？";
}

namespace {

std::vector<std::size_t> MarkedIndexes(const DatabaseState& state) {
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < state.gameList.size(); ++i) {
    // Only a mark equal to 1 counts as marked.
    if (state.gameList[i].selected == 1) marked.push_back(i);
  }
  return marked;
}

}  // namespace

bool DeleteFromList(DatabaseState& state, const MasterTables& masters, const DeleteRequest& request,
                    UserMessages& messages) {
  std::vector<std::size_t> indexes;
  if (request.mode == SelectionMode::kSingle) {
    // An out-of-range highlight returns false without any message.
    if (request.highlighted >= state.gameList.size()) return false;
    indexes.push_back(request.highlighted);
    if (request.ask) {
      ListRowSource names(state, masters);
      const GameListEntry& e = state.gameList[request.highlighted];
      if (!messages.Confirm(SingleDeleteQuestion(names.SenteName(e), names.GoteName(e)))) {
        return false;
      }
    }
  } else {
    indexes = MarkedIndexes(state);
    if (indexes.empty()) {
      messages.Show(MessageKind::kWarning, kNoGameToDeleteText);
      return false;
    }
    // The multi-game question uses Yes and Cancel buttons; the single one uses Confirm's default
    // buttons.
    if (request.ask && !messages.Confirm(MultiDeleteQuestion(indexes.size()), ConfirmButtons::kYesCancel)) return false;
  }
  // Free space is checked only after the question, so a declined delete never reaches the check.
  if (!EnoughSpaceForRebuild(state.idxPath, state.kind)) {
    messages.Show(MessageKind::kWarning, kNoSpaceToDeleteText);
    return false;
  }
  std::vector<std::int32_t> games;
  // The record numbers are taken before the list changes, in the order of `indexes`.
  for (std::size_t i : indexes) games.push_back(state.gameList[i].recordNumber);
  if (!DeleteGames(state, games, messages)) return false;
  // Besides removing entries, this lowers the remaining record numbers in the same way the
  // database renumbers its games.
  RemoveListEntries(state.gameList, indexes);
  return true;
}

bool MoveListedGame(DatabaseState& state, std::size_t k, int step, UserMessages& messages) {
  // Only single steps are allowed; any other step changes nothing.
  if (step != -1 && step != 1) return false;
  if (k >= state.gameList.size() || (step < 0 && k == 0) ||
      (step > 0 && k + 1 >= state.gameList.size())) {
    return false;
  }
  const std::size_t other = step < 0 ? k - 1 : k + 1;
  if (!SwapGames(state.idxPath, state.kind, state.gameList[k].recordNumber,
                 state.gameList[other].recordNumber, messages)) {
    return false;
  }
  SwapListEntries(state.gameList, k, other);
  return true;
}

}  // namespace sorvi
