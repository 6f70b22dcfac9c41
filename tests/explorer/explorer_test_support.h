// Small generated databases for the explorer tests, and the plain replay that works out
// their next-move counts the slow way, from the game record object.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "database/database_check.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database_test_support.h"
#include "explorer/next_moves.h"

namespace sorvi::testing {

struct ExplorerGame {
  int handicap = 0;
  int result = 0;
  std::vector<std::string> codes;
  int sentePlayer = 0;
  int gotePlayer = 0;
  int year = 2000;
};

// Games made of independent opening moves played in random orders (so that many reach
// the same position by different orders), followed by kings stepping back and forth (so
// that positions repeat within a game). Even games and 香落ち games.
inline std::vector<ExplorerGame> GeneratedGames(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<ExplorerGame> games;
  for (int i = 0; i < count; ++i) {
    ExplorerGame g;
    g.handicap = i % 5 == 4 ? 1 : 0;
    std::vector<std::string> sente = {"7776 ", "2726 ", "6978 ", "5756 ", "3736 "};
    std::vector<std::string> gote = {"3334 ", "8384 ", "4132 ", "5354 ", "7374 "};
    // Few distinct orders, so that many games share each one.
    std::shuffle(sente.begin(), sente.begin() + 3, random);
    std::shuffle(gote.begin(), gote.begin() + 3, random);
    const bool goteFirst = g.handicap != 0;
    for (std::size_t j = 0; j < 10; ++j) {
      const bool sideOne = (j % 2 == 0) != goteFirst;
      g.codes.push_back(sideOne ? sente[j / 2] : gote[j / 2]);
    }
    static const char* const kSteps[2][4] = {{"5958 ", "5152 ", "5859 ", "5251 "},
                                             {"5152 ", "5958 ", "5251 ", "5859 "}};
    for (int j = 0; j < 12; ++j) g.codes.push_back(kSteps[goteFirst ? 1 : 0][j % 4]);
    g.codes.resize(std::uniform_int_distribution<std::size_t>(0, g.codes.size())(random));
    g.result = std::uniform_int_distribution<int>(0, 8)(random);
    g.sentePlayer = std::uniform_int_distribution<int>(0, 4)(random);
    g.gotePlayer = std::uniform_int_distribution<int>(0, 4)(random);
    g.year = 1990 + std::uniform_int_distribution<int>(0, 30)(random);
    games.push_back(g);
  }
  return games;
}

inline void StoreExplorerGames(const std::string& idx, const std::vector<ExplorerGame>& games) {
  ASSERT_TRUE(CreatePlainFiles(idx));
  RecordedMessages messages;
  for (const ExplorerGame& g : games) {
    const TKifData game = MakeGame(g.handicap, g.codes);
    const EncodedMoves encoded = EncodeMoves(game);
    ASSERT_TRUE(encoded.complete);
    IndexRecord index;
    index.handicap = static_cast<std::uint16_t>(g.handicap);
    index.result = static_cast<std::uint16_t>(g.result);
    index.sentePlayer = static_cast<std::uint16_t>(g.sentePlayer);
    index.gotePlayer = static_cast<std::uint16_t>(g.gotePlayer);
    index.year = static_cast<std::uint16_t>(g.year);
    index.month = 4;
    index.day = 1;
    ASSERT_TRUE(
        StoreGame(idx, DatabaseKind::kPlain, index, encoded.slots, kAppendGame, false, messages));
  }
}

// Every position of a game after 0, 1, ... moves, with the move played from it ("" at
// the end), replayed on the game record object.
struct ReplayedPosition {
  ExplorerPosition position;
  std::string usi;
};

inline std::string UsiOfCode(const std::string& code) {
  ExplorerMove m;
  m.fromFile = code[0] - '0';
  m.fromRank = code[1] - '0';
  m.toFile = code[2] - '0';
  m.toRank = code[3] - '0';
  m.promote = code[4] == '+';
  return UsiOf(m);
}

inline std::vector<ReplayedPosition> ReplayGame(const ExplorerGame& g) {
  std::vector<ReplayedPosition> out;
  TKifData game = MakeGame(g.handicap, {});
  for (std::size_t j = 0; j <= g.codes.size(); ++j) {
    game.RebuildBoard();
    ReplayedPosition r;
    r.position.board = game.pos.board;
    r.position.sente = game.pos.senteHand;
    r.position.gote = game.pos.goteHand;
    r.position.toMove = game.SideOfMove(static_cast<int>(j) + 1);
    if (j < g.codes.size()) r.usi = UsiOfCode(g.codes[j]);
    out.push_back(r);
    if (j == g.codes.size()) break;
    EXPECT_TRUE(game.ResolveMoveCode(g.codes[j], game.SideOfMove(static_cast<int>(j) + 1), 0));
    game.ApplyMove(0);
  }
  return out;
}

// The counts the scan must give: per USI move, {games, sente wins, gote wins, others}.
using ExpectedCounts = std::map<std::string, std::array<int, 4>>;

inline ExpectedCounts PlainCounts(const std::vector<ExplorerGame>& games,
                                  const ExplorerPosition& target, int plies, int* ended) {
  ExpectedCounts counts;
  *ended = 0;
  for (const ExplorerGame& g : games) {
    const std::vector<ReplayedPosition> replay = ReplayGame(g);
    for (std::size_t m = 0; m < replay.size() && m < static_cast<std::size_t>(plies); ++m) {
      if (!(replay[m].position == target)) continue;
      if (replay[m].usi.empty()) {
        ++*ended;
      } else {
        std::array<int, 4>& c = counts[replay[m].usi];
        ++c[0];
        const int r = g.result;
        ++c[r == 1 || r == 5 ? 1 : r == 2 || r == 6 ? 2 : 3];
      }
      break;  // once per game, at its first occurrence
    }
  }
  return counts;
}

inline ExpectedCounts CountsOf(const NextMoveTable& table) {
  ExpectedCounts counts;
  for (const NextMoveLine& l : table.lines) {
    counts[UsiOf(l.move)] = {l.games, l.senteWins, l.goteWins, l.others};
  }
  return counts;
}

}  // namespace sorvi::testing
