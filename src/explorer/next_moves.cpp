/*
 * Holds helpers on explorer moves and results, and NextMoveCounter, which both the scan and the
 * position index count through. The counter finds a move's line through a table of 65536 slots
 * indexed by a 16-bit move code, so adding a game is a lookup instead of a search. Add updates a
 * line's counts, dates, game numbers and per-player tallies. Append merges a counter whose games
 * come later, and Finish consumes the counter, keeps each line's top players and sorts the lines.
 */
#include "explorer/next_moves.h"

namespace sorvi {

std::string UsiOf(const ExplorerMove& move) {
  // Indexed by HandKind 1..8; index 0 is a space, used for any rank outside that range.
  static constexpr char kDropLetters[] = " PLNSGBRK";  // by HandKind
  std::string usi;
  const auto square = [&usi](int file, int rank) {
    usi += static_cast<char>('0' + file);
    // Ranks become letters, so rank 1 is 'a' and rank 7 is 'g'.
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
  // Codes 1 and 5 count as sente wins and 2 and 6 as gote wins; every other code, negative ones
  // included, is "other".
  if (resultCode == 1 || resultCode == 5) return 1;
  if (resultCode == 2 || resultCode == 6) return 2;
  return 0;
}

double MoverScore(const NextMoveLine& line, Side toMove) {
  if (line.games == 0) return 0;
  const int won = toMove == 1 ? line.senteWins : line.goteWins;
  // 10 games with 6 wins and 2 others give (6 + 1) / 10 = 0.7; a line with no games scores 0
  // instead of dividing by zero.
  return (won + 0.5 * line.others) / line.games;
}

}  // namespace sorvi

#include <algorithm>

namespace sorvi {

namespace {

// A move as 16 bits: destination square, promotion, origin square or 81 + HandKind.
std::size_t CodeOf(const ExplorerMove& m) {
  // A drop's origin is 81 + HandKind, at most 89, and squares go up to 81, so both fit in 7 bits;
  // with the promotion bit 0x80, every code is below 1 << 16.
  const int from = m.fromFile == 0 ? 81 + m.fromRank : SquareIndex(m.fromFile, m.fromRank);
  const int to = SquareIndex(m.toFile, m.toRank);
  return static_cast<std::size_t>((to & 0x7F) | (m.promote ? 0x80 : 0) | ((from & 0x7F) << 8));
}

}  // namespace

NextMoveCounter::Line& NextMoveCounter::LineOf(const ExplorerMove& move) {
  // The table is allocated on first use, so a counter that never counts a move never holds it.
  if (at_.empty()) at_.assign(std::size_t{1} << 16, -1);
  std::int16_t& at = at_[CodeOf(move)];
  if (at < 0) {
    at = static_cast<std::int16_t>(lines_.size());
    lines_.push_back({});
    lines_.back().line.move = move;
    // Every line holds kMostPlayerNumber + 1 counters, indexed by player number directly.
    lines_.back().players.assign(kMostPlayerNumber + 1, 0);
  }
  return lines_[static_cast<std::size_t>(at)];
}

void NextMoveCounter::Add(const Game& game, const ExplorerMove& move) {
  Line& line = LineOf(move);
  NextMoveLine& l = line.line;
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
  // Dates compare as numbers, so an unknown date of 0 never raises newestDate.
  l.newestDate = std::max(l.newestDate, game.date);
  l.gameNumbers.push_back(game.number);
  l.foundSlots.push_back(static_cast<std::int16_t>(game.foundSlot));
  // Unregistered players (0) have no name to show; larger numbers are not players.
  if (game.moverPlayer >= 1 && game.moverPlayer <= kMostPlayerNumber) {
    ++line.players[static_cast<std::size_t>(game.moverPlayer)];
  }
}

// The other counter's lines may be new here; LineOf creates them with empty counts before they are
// added to.
void NextMoveCounter::Append(NextMoveCounter&& later) {
  ended_ += later.ended_;
  for (Line& other : later.lines_) {
    Line& line = LineOf(other.line.move);
    NextMoveLine& l = line.line;
    l.games += other.line.games;
    l.senteWins += other.line.senteWins;
    l.goteWins += other.line.goteWins;
    l.others += other.line.others;
    l.newestDate = std::max(l.newestDate, other.line.newestDate);
    // The other counter's numbers are appended after this one's, so the order stays ascending only
    // when every one of its games is later.
    l.gameNumbers.insert(l.gameNumbers.end(), other.line.gameNumbers.begin(),
                         other.line.gameNumbers.end());
    l.foundSlots.insert(l.foundSlots.end(), other.line.foundSlots.begin(),
                        other.line.foundSlots.end());
    // Both players tables have kMostPlayerNumber + 1 entries, since LineOf gives every line that
    // size.
    for (std::size_t p = 0; p < line.players.size(); ++p) line.players[p] += other.players[p];
  }
}

// Consumes the counter: each line's data is moved into the table.
NextMoveTable NextMoveCounter::Finish() && {
  NextMoveTable table;
  table.endedGames = ended_;
  for (Line& l : lines_) {
    std::vector<PlayerCount> players;
    // Starts at 1, so unregistered players (0) never appear.
    for (std::size_t p = 1; p < l.players.size(); ++p) {
      if (l.players[p] != 0)
        players.push_back({static_cast<int>(p), static_cast<int>(l.players[p])});
    }
    const auto more = [](const PlayerCount& a, const PlayerCount& b) {
      // More games first; equal counts put the lower player number first, so the choice is the
      // same from run to run.
      return a.games != b.games ? a.games > b.games : a.player < b.player;
    };
    // Only the first kTopPlayers (3) are put in order; the rest are cut off.
    const std::size_t kept = std::min(players.size(), kTopPlayers);
    std::partial_sort(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(kept),
                      players.end(), more);
    players.resize(kept);
    l.line.players = std::move(players);
    table.lines.push_back(std::move(l.line));
  }
  std::sort(table.lines.begin(), table.lines.end(),
            [](const NextMoveLine& a, const NextMoveLine& b) {
              // Ties are broken by USI text, so the order does not depend on which thread found a
              // move first.
              return a.games != b.games ? a.games > b.games : UsiOf(a.move) < UsiOf(b.move);
            });
  return table;
}

}  // namespace sorvi
