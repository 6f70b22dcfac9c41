// The moves played next from one position in a database's games, with their results.
//
// A game counts once, at the first position after 0 to N - 1 of its moves (N = the ply
// limit) that equals the target: board, both hands and the side to move. Its move after
// that position is its next move; a game that ends there lists none. Sente wins are
// result codes 1 and 5, gote wins 2 and 6; every other code counts as other.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "explorer/explorer_position.h"

namespace sorvi {

inline constexpr int kDefaultExplorerPlies = 60;
inline constexpr int kMostExplorerPlies = kSlotCount;  // to the end of every game

struct ExplorerQuery {
  ExplorerPosition position;
  int plyLimit = kDefaultExplorerPlies;
  std::optional<int> handicapIndex;  // only games of this handicap; all when not set
};

// A move from the target position, from file 0 being a drop of the HandKind fromRank.
struct ExplorerMove {
  int fromFile = 0;
  int fromRank = 0;
  int toFile = 0;
  int toRank = 0;
  bool promote = false;
  bool operator==(const ExplorerMove&) const = default;
};

struct PlayerCount {
  int player = 0;  // player number of the side that played the move
  int games = 0;
};

struct NextMoveLine {
  ExplorerMove move;
  int games = 0;
  int senteWins = 0;
  int goteWins = 0;
  int others = 0;
  std::uint32_t newestDate = 0;           // year * 10000 + month * 100 + day; 0 = none known
  std::vector<PlayerCount> players;       // most games first, at most kTopPlayers
  std::vector<std::int32_t> gameNumbers;  // ascending
  // For each game, the slot after which it reaches the position (as a position search
  // finds it: 0 is an even game's start, 1 a handicap game's).
  std::vector<std::int16_t> foundSlots;
};

inline constexpr std::size_t kTopPlayers = 3;
inline constexpr int kMostPlayerNumber = 9999;

struct NextMoveTable {
  std::vector<NextMoveLine> lines;  // most games first, ties by USI text
  int endedGames = 0;               // games that reach the position and end there
};

// The USI text of a move: "7g7f", "8h2b+", "P*5e".
std::string UsiOf(const ExplorerMove& move);

// The result of one game as the statistics count it: 1 sente win, 2 gote win, 0 other.
int ResultClass(int resultCode);

// The share of its games that the side to move won with the move (others count half),
// 0..1; the window's second sort key.
double MoverScore(const NextMoveLine& line, Side toMove);

}  // namespace sorvi

namespace sorvi {

// Collects the games found at the target, one call per game; the scan and the position
// index both count through it, so that they agree.
class NextMoveCounter {
 public:
  struct Game {
    std::int32_t number = 0;
    int result = 0;  // result code 0..8
    std::uint32_t date = 0;
    int moverPlayer = 0;  // player number of the side to move, 0 = not registered
    int foundSlot = 0;
  };
  void Add(const Game& game, const ExplorerMove& move);
  void AddEnded() { ++ended_; }
  // Adds the counts of another counter whose games all come after this one's.
  void Append(NextMoveCounter&& later);
  NextMoveTable Finish() &&;

 private:
  struct Line {
    NextMoveLine line;
    // Games by player number 1..kMostPlayerNumber: a flat table, since a position
    // played in a million games counts a million players.
    std::vector<std::uint32_t> players;
  };
  Line& LineOf(const ExplorerMove& move);
  std::vector<Line> lines_;       // few: one per distinct next move
  std::vector<std::int16_t> at_;  // line of each move by its 16-bit code; -1 none
  int ended_ = 0;
};

}  // namespace sorvi
