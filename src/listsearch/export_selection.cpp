/*
 * Picks the games an export works on, through the shared list chooser worded with "変換", and holds
 * the folder prompt shown for it.
 */
#include "listsearch/export_selection.h"

#include "listsearch/game_choice.h"

namespace sorvi {

const char kExportFolderPrompt[] = "エクスポート先のフォルダを指定して下さい。";

std::vector<std::size_t> GamesToExport(const DatabaseState& state, SelectionMode mode,
                                       std::optional<std::size_t> highlighted,
                                       UserMessages& messages) {
  return ChooseListedGames(state, mode, highlighted, "変換", messages);
}

}  // namespace sorvi
