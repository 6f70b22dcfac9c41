// What the two player pickers of the search dialogs show and choose: the lines of
// Player.txt with their incremental index, and the players of one category laid out in
// a grid of five columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/master_players.h"

namespace sorvi {

// The line to highlight for the typed index text: the first line greater than it (both
// trimmed and in lower case, compared byte by byte), or the last line when none is;
// -1 for an empty list.
int PlayerIndexLine(const std::vector<std::string>& lines, std::string_view typed);

struct CategoryPlayer {
  std::string name;  // the kanji name without trailing spaces
  int number = 0;
};

// The players of a category letter ('A'..'E') in table order (by number).
std::vector<CategoryPlayer> PlayersOfCategory(const PlayerTable& table, char category);

inline constexpr int kPlayerGridColumns = 5;
// (count + 4) / 5 rows, at least 11.
int PlayerGridRows(int count);

// The number of the first player named `name`; 0 when there is none.
int FirstPlayerNamed(const std::vector<CategoryPlayer>& players, std::string_view name);

}  // namespace sorvi
