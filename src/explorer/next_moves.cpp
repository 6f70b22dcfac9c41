#include "explorer/next_moves.h"

namespace sorvi {

std::string UsiOf(const ExplorerMove& move) {
  static constexpr char kDropLetters[] = " PLNSGBRK";  // by HandKind
  std::string usi;
  const auto square = [&usi](int file, int rank) {
    usi += static_cast<char>('0' + file);
    usi += static_cast<char>('a' + rank - 1);
  };
  if (move.fromFile == 0) {
    usi += kDropLetters[move.fromRank >= 1 && move.fromRank <= 8 ? move.fromRank : 0];
    usi += '*';
  } else {
    square(move.fromFile, move.fromRank);
  }
  square(move.toFile, move.toRank);
  if (move.promote) usi += '+';
  return usi;
}

int ResultClass(int resultCode) {
  if (resultCode == 1 || resultCode == 5) return 1;
  if (resultCode == 2 || resultCode == 6) return 2;
  return 0;
}

double MoverScore(const NextMoveLine& line, Side toMove) {
  if (line.games == 0) return 0;
  const int won = toMove == 1 ? line.senteWins : line.goteWins;
  return (won + 0.5 * line.others) / line.games;
}

}  // namespace sorvi

#include <algorithm>

namespace sorvi {

namespace {

void CountPlayer(std::unordered_map<int, int>& players, int player, int games) {
  if (player != 0) players[player] += games;  // unregistered players have no name to show
}

}  // namespace

void NextMoveCounter::Add(const Game& game, const ExplorerMove& move) {
  auto it = std::find_if(lines_.begin(), lines_.end(),
                         [&move](const Line& l) { return l.line.move == move; });
  if (it == lines_.end()) {
    lines_.push_back({});
    it = lines_.end() - 1;
    it->line.move = move;
  }
  NextMoveLine& l = it->line;
  ++l.games;
  switch (ResultClass(game.result)) {
    case 1:
      ++l.senteWins;
      break;
    case 2:
      ++l.goteWins;
      break;
    default:
      ++l.others;
      break;
  }
  l.newestDate = std::max(l.newestDate, game.date);
  l.gameNumbers.push_back(game.number);
  l.foundSlots.push_back(static_cast<std::int16_t>(game.foundSlot));
  CountPlayer(it->players, game.moverPlayer, 1);
}

void NextMoveCounter::Append(NextMoveCounter&& later) {
  ended_ += later.ended_;
  for (Line& other : later.lines_) {
    auto it = std::find_if(lines_.begin(), lines_.end(),
                           [&other](const Line& l) { return l.line.move == other.line.move; });
    if (it == lines_.end()) {
      lines_.push_back(std::move(other));
      continue;
    }
    NextMoveLine& l = it->line;
    l.games += other.line.games;
    l.senteWins += other.line.senteWins;
    l.goteWins += other.line.goteWins;
    l.others += other.line.others;
    l.newestDate = std::max(l.newestDate, other.line.newestDate);
    l.gameNumbers.insert(l.gameNumbers.end(), other.line.gameNumbers.begin(),
                         other.line.gameNumbers.end());
    l.foundSlots.insert(l.foundSlots.end(), other.line.foundSlots.begin(),
                        other.line.foundSlots.end());
    for (const auto& [player, games] : other.players) CountPlayer(it->players, player, games);
  }
}

NextMoveTable NextMoveCounter::Finish() && {
  NextMoveTable table;
  table.endedGames = ended_;
  for (Line& l : lines_) {
    std::vector<PlayerCount> players;
    for (const auto& [player, games] : l.players) players.push_back({player, games});
    const auto more = [](const PlayerCount& a, const PlayerCount& b) {
      return a.games != b.games ? a.games > b.games : a.player < b.player;
    };
    const std::size_t kept = std::min(players.size(), kTopPlayers);
    std::partial_sort(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(kept),
                      players.end(), more);
    players.resize(kept);
    l.line.players = std::move(players);
    table.lines.push_back(std::move(l.line));
  }
  std::sort(table.lines.begin(), table.lines.end(),
            [](const NextMoveLine& a, const NextMoveLine& b) {
              return a.games != b.games ? a.games > b.games : UsiOf(a.move) < UsiOf(b.move);
            });
  return table;
}

}  // namespace sorvi
