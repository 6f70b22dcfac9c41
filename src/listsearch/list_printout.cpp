/*
 * Splits the game list into printed pages of 50 games and builds the lines of one page.
 */
#include "listsearch/list_printout.h"

#include <algorithm>

#include "listsearch/list_line_format.h"

namespace sorvi {

int PrintedPageCount(std::size_t games) {
  // Rounds up: 101 games give 3 pages and 0 games give 0.
  return static_cast<int>((games + kGamesPerPrintedPage - 1) / kGamesPerPrintedPage);
}

PrintedPage ListPrintPage(const DatabaseState& state, ListRowSource& rows,
                          const ListColumnModes& modes, int page) {
  const std::vector<GameListEntry>& list = state.gameList;
  const std::size_t first = static_cast<std::size_t>(page) * kGamesPerPrintedPage;
  if (first >= list.size()) return {};
  // The info title comes from the list's first entry, so every page has the same title.
  const std::string title = ListTitleLine(InfoTitle(list.front(), modes.info));
  PrintedPage lines = {{""}, {""}, {""}, {"     No." + title}, {""}};
  const std::size_t end = std::min(list.size(), first + kGamesPerPrintedPage);
  for (std::size_t i = first; i < end; ++i) {
    lines.push_back(
        {NumberedListLine("   ", 5, i + 1, rows.Row(list[i], modes, kScreenPlayerWidth))});
    // Each game line is followed by a gap line with empty text.
    lines.push_back({"", true});
  }
  return lines;
}

}  // namespace sorvi
