/*
 * Turns the game numbers typed after a database path into integers and checks them against the
 * database size. Each function stops at the first bad number, reporting it through Fail.
 */
#include "cli/game_numbers.h"

namespace sorvi::cli {

std::optional<std::vector<std::int32_t>> ParseGameNumbers(std::string_view command,
                                                          const std::vector<std::string>& texts) {
  std::vector<std::int32_t> games;
  for (const std::string& text : texts) {
    const std::optional<std::int32_t> n = ParseGameNumber(text);
    if (!n) {
      // A word that is not a number is a usage error, so it gets kUsage.
      Fail(command, "not a game number: " + text, kUsage);
      return std::nullopt;
    }
    games.push_back(*n);
  }
  return games;
}

bool GamesExist(std::string_view command, const std::vector<std::int32_t>& games,
                std::int64_t gameCount) {
  for (const std::int32_t n : games) {
    // Only the upper bound is checked here; duplicates pass. With 120 games, 121 fails as "no game
    // 121 (the database holds 120 games)".
    if (n > gameCount) {
      Fail(command, "no game " + std::to_string(n) + " (the database holds " +
                        std::to_string(gameCount) + " games)");
      return false;
    }
  }
  return true;
}

}  // namespace sorvi::cli
