// Games for the replay tests, played move by move on the game record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/kif_data.h"

namespace sorvi::testing {

// An even game of the given move codes; each move's time is `times[j - 1]` when given.
inline TKifData PlayedGame(const std::vector<std::string>& codes,
                           const std::vector<std::uint16_t>& times = {}, int handicapIndex = 0) {
  TKifData game;
  game.InitSlots();
  game.ResetHeader(handicapIndex);
  game.SetUpStandard();
  for (const std::string& code : codes) {
    const int j = game.moveCount + 1;
    if (!game.ResolveMoveCode(code, game.SideOfMove(j), 0)) {
      ADD_FAILURE() << "move " << j << " '" << code << "' rejected";
      break;
    }
    game.ApplyMove(0);
    if (static_cast<std::size_t>(j) <= times.size()) game.moves[j].time = times[j - 1];
  }
  game.RebuildBoard();
  game.GoToStart();
  return game;
}

// Eight moves: pawns, a bishop exchange and the kings stepping out.
inline const std::vector<std::string> kEightMoves = {"7776 ", "3334 ", "8822+", "3122 ",
                                                     "5968 ", "5142 ", "6978 ", "4132 "};

// Row texts "m1".."mN" and the result line "end".
inline std::vector<std::string> RowTexts(int moves) {
  std::vector<std::string> rows;
  for (int i = 1; i <= moves; ++i) rows.push_back("m" + std::to_string(i));
  rows.push_back("end");
  return rows;
}

}  // namespace sorvi::testing
