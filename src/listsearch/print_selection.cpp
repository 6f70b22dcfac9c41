/*
 * Picks the listed games to print by handing the selection to ChooseListedGames with "印刷" as the
 * action word.
 */
#include "listsearch/print_selection.h"

#include "listsearch/game_choice.h"

namespace sorvi {

std::vector<std::size_t> GamesToPrint(const DatabaseState& state, SelectionMode mode,
                                      std::optional<std::size_t> highlighted,
                                      UserMessages& messages) {
  return ChooseListedGames(state, mode, highlighted, "印刷", messages);
}

}  // namespace sorvi
