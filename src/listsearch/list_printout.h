// The text of the printed game list: 50 games a page. A page is an empty line, two
// more empty lines, "     No." with the title line, an empty line, then for each game
// its numbered line followed by a small gap (an empty line printed at size 2).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "listsearch/list_row.h"
#include "listsearch/list_row_source.h"

namespace sorvi {

inline constexpr int kGamesPerPrintedPage = 50;

struct PrintedLine {
  std::string text;  // Shift-JIS
  bool gap = false;  // the small empty line after a game
  bool operator==(const PrintedLine&) const = default;
};
using PrintedPage = std::vector<PrintedLine>;

int PrintedPageCount(std::size_t games);

// Page `page` (0-based) of the list, rows built with W = 12 and the screen's modes.
PrintedPage ListPrintPage(const DatabaseState& state, ListRowSource& rows,
                          const ListColumnModes& modes, int page);

}  // namespace sorvi
