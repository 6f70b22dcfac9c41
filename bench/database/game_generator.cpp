/*
 * Produces repeatable games: a fixed six-move opening, then the two kings stepping back and forth,
 * with random times drawn from the member engine.
 */
#include "game_generator.h"

#include <string>
#include <vector>

namespace sorvi::bench {

TKifData GameGenerator::Next(int moves) {
  if (moves <= 0) moves = std::uniform_int_distribution<int>(60, 200)(random_);
  static const std::vector<std::string> kOpening = {"7776 ", "3334 ", "8822+",
                                                    "3122 ", "0655 ", "0645 "};
  static const char* const kSente[] = {"5958 ", "5859 "};
  static const char* const kGote[] = {"5152 ", "5251 "};
  TKifData game;
  game.ResetHeader(0);
  game.SetUpStandard();
  std::uniform_int_distribution<int> seconds(1, 600);
  for (int j = 1; j <= moves && j <= kMaxMoves; ++j) {
    // `after` counts moves past the opening. j = 7 gives 0 (5958), j = 8 gives 1 (5152), and j = 9
    // and 10 step back (after / 2 = 1), so the kings repeat every four moves.
    const int after = j - 1 - static_cast<int>(kOpening.size());
    const std::string code = after < 0    ? kOpening[j - 1]
                             : j % 2 == 1 ? kSente[after / 2 % 2]
                                          : kGote[after / 2 % 2];
    if (!game.ResolveMoveCode(code, game.SideOfMove(j), 0)) break;
    game.ApplyMove(0);
    game.moves[j].time = static_cast<std::uint16_t>(seconds(random_));
  }
  return game;
}

}  // namespace sorvi::bench
