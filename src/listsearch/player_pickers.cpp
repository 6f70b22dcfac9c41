/*
 * Supplies the player pickers. The index picker finds a line by comparing lower-cased, trimmed
 * text byte by byte. The category picker lists the used players of one category with padding
 * stripped, sizes a five-column grid and looks a name back up to its number.
 */
#include "listsearch/player_pickers.h"

#include <algorithm>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

std::string LowerTrimmed(std::string_view text) { return LowerAscii(Trim(text)); }

// Strips both trailing spaces and NUL bytes, the padding of fixed-width names.
std::string WithoutTrailingSpaces(const std::string& text) {
  std::string out = text;
  while (!out.empty() && (out.back() == ' ' || out.back() == '\0')) out.pop_back();
  return out;
}

}  // namespace

int PlayerIndexLine(const std::vector<std::string>& lines, std::string_view typed) {
  if (lines.empty()) return -1;
  const std::string key = LowerTrimmed(typed);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // std::string compares as unsigned bytes, which keeps Shift-JIS in code order.
    if (LowerTrimmed(lines[i]).compare(key) > 0) return static_cast<int>(i);
  }
  return static_cast<int>(lines.size()) - 1;
}

std::vector<CategoryPlayer> PlayersOfCategory(const PlayerTable& table, char category) {
  std::vector<CategoryPlayer> out;
  for (const PlayerEntry& e : table.entries) {
    if (e.IsUsed() && e.category == category) {
      out.push_back({WithoutTrailingSpaces(e.kanji), e.number});
    }
  }
  return out;
}

int PlayerGridRows(int count) {
  // Rounds up to whole rows: 57 players need 12 rows, while 20 need 4, which is raised to the
  // minimum of 11.
  return std::max((count + kPlayerGridColumns - 1) / kPlayerGridColumns, 11);
}

int FirstPlayerNamed(const std::vector<CategoryPlayer>& players, std::string_view name) {
  const auto it = std::find_if(players.begin(), players.end(),
                               [name](const CategoryPlayer& p) { return p.name == name; });
  // 0 stands for "no player" when the name is absent.
  return it == players.end() ? 0 : it->number;
}

}  // namespace sorvi
