/*
 * Gives the list positions a list command acts on. Single mode needs no message; multi mode warns
 * when nothing is marked and otherwise asks the user for confirmation.
 */
#include "listsearch/game_choice.h"

#include <string>

namespace sorvi {

std::vector<std::size_t> ChooseListedGames(const DatabaseState& state, SelectionMode mode,
                                           std::optional<std::size_t> highlighted,
                                           std::string_view verb, UserMessages& messages) {
  std::vector<std::size_t> games;
  if (mode == SelectionMode::kSingle) {
    // A missing or out-of-range highlight yields an empty result and shows no message.
    if (highlighted && *highlighted < state.gameList.size()) games.push_back(*highlighted);
    return games;
  }
  for (std::size_t i = 0; i < state.gameList.size(); ++i) {
    if (state.gameList[i].selected) games.push_back(i);
  }
  if (games.empty()) {
    messages.Show(MessageKind::kWarning, "\r" + std::string(verb) + "する棋譜を選択してください！");
    return games;
  }
  // Example: three marked games and verb "変換" give "選択された 3個の棋譜を変換します。" followed by the question.
  const std::string question = "選択された " + std::to_string(games.size()) + "個の棋譜を" +
                               std::string(verb) + "します。\r\rよろしいですか？";
  // Cancel empties the list, so the caller receives the same empty result as for nothing marked.
  if (!messages.Confirm(question, ConfirmButtons::kYesCancel)) games.clear();
  return games;
}

}  // namespace sorvi
