#include "explorer/explorer_position.h"

#include <sstream>
#include <vector>

#include "listsearch/sfen_target.h"
#include "model/position.h"

namespace sorvi {

ExplorerPosition HandicapStart(int handicapIndex) {
  Position p;
  p.SetUpStandard(HandicapCodeOf(handicapIndex));
  p.RebuildBoard();
  ExplorerPosition start;
  start.board = p.board;
  start.sente = p.senteHand;
  start.gote = p.goteHand;
  start.toMove = handicapIndex == 0 ? 1 : 2;
  return start;
}

SfenPositionResult ParseSfenPosition(std::string_view text) {
  const SfenTargetResult target = ParseSfenTarget(text);
  if (!target.target) return {std::nullopt, target.error};
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.front() == "sfen") words.erase(words.begin());
  ExplorerPosition p;
  p.board = target.target->board;
  p.sente = target.target->senteHand;
  p.gote = target.target->goteHand;
  p.toMove = words[1] == "b" ? 1 : 2;  // ParseSfenTarget accepts only "b" and "w"
  return {p, {}};
}

Material MaterialOf(const Board& board, const Hand& sente, const Hand& gote) {
  Material m{};
  for (int s = 1; s <= 81; ++s) {
    if (board[s] != kind::kEmpty) ++m[HandKindOf(board[s])];
  }
  for (int h = 1; h <= 8; ++h) m[h] += sente[h] + gote[h];
  return m;
}

}  // namespace sorvi
