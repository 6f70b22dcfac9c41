#include "tume01/movegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "test_positions.h"
#include "tume01/sfen.h"

namespace sorvi::tume {
namespace {

using testing::FromSfen;

constexpr const char* kStart = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

std::set<std::string> UsiSet(const MoveList& moves) {
  std::set<std::string> out;
  for (Move m : moves) out.insert(ToUsi(m));
  return out;
}

std::set<std::string> Checks(const std::string& sfen) {
  Position pos = FromSfen(sfen);
  MoveList moves;
  GenerateChecks(pos, moves);
  return UsiSet(moves);
}

std::set<std::string> Evasions(const std::string& sfen) {
  Position pos = FromSfen(sfen);
  MoveList moves;
  GenerateEvasions(pos, moves);
  return UsiSet(moves);
}

std::uint64_t Perft(Position& pos, int depth) {
  MoveList moves;
  GenerateLegal(pos, moves);
  if (depth == 1) return moves.size;
  std::uint64_t n = 0;
  for (Move m : moves) {
    const Piece captured = pos.DoMove(m);
    n += Perft(pos, depth - 1);
    pos.UndoMove(m, captured);
  }
  return n;
}

// Known move counts of the initial position.
TEST(LegalMoves, PerftFromTheInitialPosition) {
  Position pos = FromSfen(kStart);
  const std::string before = ToSfen(pos);
  EXPECT_EQ(Perft(pos, 1), 30u);
  EXPECT_EQ(Perft(pos, 2), 900u);
  EXPECT_EQ(Perft(pos, 3), 25470u);
  EXPECT_EQ(ToSfen(pos), before);
}

TEST(CheckingMoves, DropRules) {
  // A pawn drop that mates is refused (the silver and pawn shut the king in, the gold
  // guards 1b); once the silver is gone the king can take, and the same drop is allowed.
  EXPECT_FALSE(Checks("7pk/7s1/7G1/9/9/9/9/9/9 b P 1").contains("P*1b"));
  EXPECT_TRUE(Checks("7pk/9/9/9/9/9/9/9/9 b P 1").contains("P*1b"));
  // Two pawns on a file: no pawn drop on file 1 while an own pawn stands there.
  EXPECT_FALSE(Checks("8k/9/9/9/9/9/9/9/8P b P 1").contains("P*1b"));
  // Checking drops of lance and knight.
  const auto far = Checks("9/9/9/4k4/9/9/9/9/9 b LN 1");
  EXPECT_TRUE(far.contains("L*5e") && far.contains("L*5i"));
  EXPECT_TRUE(far.contains("N*4f") && far.contains("N*6f"));
}

TEST(CheckingMoves, PromotionRules) {
  // A pawn reaching the last rank must promote; a silver may choose.
  const auto pawn = Checks("3k5/4P4/9/9/9/9/9/9/9 b - 1");
  EXPECT_FALSE(pawn.contains("5b5a"));
  const auto silver = Checks("9/3k5/9/5S3/9/9/9/9/9 b - 1");
  EXPECT_TRUE(silver.contains("4d5c") && silver.contains("4d5c+"));
  // Rook and bishop may stay unpromoted in the zone.
  const auto rook = Checks("4k4/9/9/9/9/9/9/9/R8 b - 1");
  EXPECT_TRUE(rook.contains("9i9a+") && rook.contains("9i9a"));
  const auto bishop = Checks("4k4/9/9/9/9/9/6B2/9/9 b - 1");
  EXPECT_TRUE(bishop.contains("3g7c") && bishop.contains("3g7c+"));
}

TEST(CheckingMoves, DiscoveredChecksAndOwnKingSafety) {
  // Every sideways step of the silver uncovers the lance; 5e5d still blocks it.
  EXPECT_EQ(Checks("4k4/9/9/9/4S4/9/9/9/4L4 b - 1"),
            (std::set<std::string>{"5e4d", "5e6d", "5e4f", "5e6f"}));
  // The gold on 5h is pinned to its king and may not leave the rank.
  const auto pinned = Checks("4k4/9/9/9/9/9/9/r3G3K/9 b G 1");
  for (const auto& m : pinned) EXPECT_NE(m.substr(0, 2), "5h") << m;
}

TEST(CheckingMoves, AttackerInCheckMustAnswerIt) {
  // G*1b would mate, but the lance on file 9 checks the attacker's own king.
  EXPECT_TRUE(Checks("8k/9/8P/9/9/9/9/9/K8 b G 1").contains("G*1b"));
  EXPECT_TRUE(Checks("l7k/9/8P/9/9/9/9/9/K8 b G 1").empty());
}

TEST(Evasions, CapturesMovesAndInterpositions) {
  // Rook check from 1i: the king is shut in, so only interposing drops are left.
  EXPECT_EQ(Evasions("7lk/7p1/9/9/9/9/9/9/8R w p 1"),
            (std::set<std::string>{"P*1b", "P*1c", "P*1d", "P*1e", "P*1f", "P*1g", "P*1h"}));
  // Rook check along rank 1: pawns may be dropped only on files without a pawn of theirs.
  EXPECT_EQ(Evasions("4R3k/9/5ppp1/9/9/9/9/9/9 w p 1"), (std::set<std::string>{"1a1b", "1a2b"}));
  EXPECT_EQ(Evasions("4R3k/9/9/9/9/9/9/9/9 w p 1"),
            (std::set<std::string>{"1a1b", "1a2b", "P*2a", "P*3a", "P*4a"}));
  // No knight where it could never move again, a lance one rank before the edge is fine.
  const auto drops = Evasions("8R/9/9/9/9/9/9/9/8k w nl 1");
  EXPECT_TRUE(drops.contains("N*1g") && !drops.contains("N*1h"));
  EXPECT_TRUE(drops.contains("L*1h"));
  // Double check: only the king moves.
  const auto dbl = Evasions("9/9/9/9/4k4/9/4R4/9/B8 w g 1");
  EXPECT_FALSE(dbl.empty());
  for (const auto& m : dbl) EXPECT_EQ(m.substr(0, 2), "5e");
  // A protected checker cannot be taken by the king; an unprotected one can.
  EXPECT_FALSE(Evasions("4k4/4G4/4P4/9/9/9/9/9/9 w - 1").contains("5a5b"));
  EXPECT_TRUE(Evasions("4k4/4G4/9/9/9/9/9/9/9 w - 1").contains("5a5b"));
  // The pinned gold may not take the checking knight.
  EXPECT_FALSE(Evasions("4k4/4g4/3N5/9/9/9/9/9/4R4 w - 1").contains("5b6c"));
}

// Random games from the initial position: the generators agree with filtering all legal
// moves, and every move is undone exactly.
TEST(Generators, AgreeWithFilteredLegalMovesInRandomGames) {
  std::mt19937 rng(12345);
  for (int game = 0; game < 30; ++game) {
    Position pos = FromSfen(kStart);
    for (int ply = 0; ply < 120; ++ply) {
      MoveList legal, fast;
      GenerateLegal(pos, legal);
      if (legal.empty()) break;
      std::set<std::string> expected;
      const Color us = pos.SideToMove();
      for (Move m : legal) {
        const Piece captured = pos.DoMove(m);
        if (pos.InCheck(Opponent(us))) expected.insert(ToUsi(m));
        pos.UndoMove(m, captured);
      }
      GenerateChecks(pos, fast);
      ASSERT_EQ(UsiSet(fast), expected) << ToSfen(pos);
      if (pos.InCheck(us)) {
        GenerateEvasions(pos, fast);
        ASSERT_EQ(UsiSet(fast), UsiSet(legal)) << ToSfen(pos);
      }
      const std::uint64_t key = pos.Key();
      const Move m = legal.moves[rng() % legal.size];
      const Piece captured = pos.DoMove(m);
      if (ply % 7 == 0) {
        pos.UndoMove(m, captured);
        ASSERT_EQ(pos.Key(), key);
        pos.DoMove(m);
      }
    }
  }
}

}  // namespace
}  // namespace sorvi::tume
