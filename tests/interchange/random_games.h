// Games for the writer tests: random moves of the right shapes (captures of kings left
// out), played on the game record with their move texts as the main window lists them.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "model/kif_data.h"
#include "model/move_rules.h"
#include "model/notation.h"

namespace sorvi::testing {

struct ListedGame {
  TKifData game;
  std::vector<std::string> moveList;  // move texts, then the result line
};

// Plays one move code on the game and lists its text; false when it cannot be played.
inline bool PlayListed(ListedGame& g, const std::string& code) {
  TKifData& game = g.game;
  const int n = game.moveCount + 1;
  if (!game.ResolveMoveCode(code, game.SideOfMove(n), 0)) return false;
  const PieceKind before = game.ApplyMove(0);
  game.RebuildBoard();
  game.currentMove = game.moveCount;
  g.moveList.push_back(MoveText(n, game.firstMoverOffset, game.handicap, game.pos.board, before,
                                game.moves[static_cast<std::size_t>(n)],
                                n > 1 ? &game.moves[static_cast<std::size_t>(n - 1)] : nullptr));
  return true;
}

inline ListedGame StartListed(int handicapIndex) {
  ListedGame g;
  g.game.ResetHeader(handicapIndex);
  g.game.ClearMoves();
  g.game.SetUpStandard();
  g.game.RebuildBoard();
  return g;
}

// The codes the side to move could play: board moves (promoting at random where it may)
// and drops.
inline std::vector<std::string> CandidateCodes(const TKifData& game, std::mt19937& random) {
  const Side side = game.SideOfMove(game.moveCount + 1);
  const Board& board = game.pos.board;
  std::vector<std::string> codes;
  for (int ff = 1; ff <= 9; ++ff) {
    for (int fr = 1; fr <= 9; ++fr) {
      const PieceKind k = board[static_cast<std::size_t>(SquareIndex(ff, fr))];
      if (k == 0 || OwnerOf(k) != side) continue;
      for (int tf = 1; tf <= 9; ++tf) {
        for (int tr = 1; tr <= 9; ++tr) {
          const PieceKind t = board[static_cast<std::size_t>(SquareIndex(tf, tr))];
          if (t != 0 && (OwnerOf(t) == side || BaseKind(t) == kind::kKing)) continue;
          const Square from{ff, fr}, to{tf, tr};
          if (!IsMoveShapeLegal(from, to, k, board)) continue;
          const Promotion p = PromotionOption(k, from, to);
          const bool promote =
              p == Promotion::kForced || (p == Promotion::kOptional && random() % 2 == 0);
          codes.push_back(MoveCodeOf(from, to, promote ? '+' : ' '));
        }
      }
    }
  }
  const auto& hand = game.pos.HandOf(side);
  for (HandKind h = hand::kPawn; h <= hand::kRook; ++h) {
    if (hand[h] == 0) continue;
    const Square from{side == 1 ? location::kSide1Hand : location::kSide2Hand, h};
    const PieceKind k =
        static_cast<PieceKind>(KindOfHand(h) + (side == 2 ? kind::kSide2Offset : 0));
    for (int tf = 1; tf <= 9; ++tf) {
      for (int tr = 1; tr <= 9; ++tr) {
        if (board[static_cast<std::size_t>(SquareIndex(tf, tr))] != 0) continue;
        if (IsMoveShapeLegal(from, {tf, tr}, k, board))
          codes.push_back(MoveCodeOf(from, {tf, tr}, ' '));
      }
    }
  }
  return codes;
}

// A game of `moves` random moves (fewer when the side to move has none), with random
// times (now and then one that was not recorded).
inline ListedGame RandomGame(int handicapIndex, int moves, std::uint32_t seed) {
  std::mt19937 random(seed);
  ListedGame g = StartListed(handicapIndex);
  while (g.game.moveCount < moves) {
    const std::vector<std::string> codes = CandidateCodes(g.game, random);
    if (codes.empty() || !PlayListed(g, codes[random() % codes.size()])) break;
    MoveRecord& move = g.game.moves[static_cast<std::size_t>(g.game.moveCount)];
    move.time = random() % 40 == 0 ? kUnknownTime : static_cast<std::uint16_t>(random() % 4000);
  }
  return g;
}

}  // namespace sorvi::testing
