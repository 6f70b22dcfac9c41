#include "tume01/proof_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_positions.h"
#include "tume01/dfpn.h"
#include "tume01/mate_table.h"
#include "tume01/movegen.h"
#include "tume01/sfen.h"

namespace sorvi::tume {
namespace {

using testing::FromSfen;

// Writes into the table that pos and every position after one of its checks (and after
// `extra`) are mated: the kind of entry a broken search leaves behind.
void PlantProofs(MateTable& table, Position pos, Move extra) {
  const Color attacker = pos.SideToMove();
  const Color defender = Opponent(attacker);
  table.Store(pos.Key(), Hand(), pos.HandOf(attacker), pos.HandOf(defender), 3, 0, kInfinite, 1, 0);
  MoveList checks;
  GenerateChecks(pos, checks);
  if (!extra.IsNone()) checks.Add(extra);
  for (Move m : checks) {
    const Piece taken = pos.DoMove(m);
    table.Store(pos.Key(), Hand(), pos.HandOf(attacker), pos.HandOf(defender), 0, 0, kInfinite, 1,
                0);
    pos.UndoMove(m, taken);
  }
}

bool TableCallsMate(const MateTable& table, const Position& pos) {
  const Color attacker = pos.SideToMove();
  return table
             .Probe(pos.Key(), pos.HandOf(attacker), pos.HandOf(Opponent(attacker)), kNoDepthLimit,
                    false)
             .pn == 0;
}

TEST(ProofCheck, RefusesPlantedProofsAndTakesThemOut) {
  const struct {
    const char* what;
    const char* sfen;
    Move extra;
  } kCases[] = {
      {"the king takes the lone gold", "4k4/9/9/9/9/9/9/9/9 b G 1", Move()},
      {"the only mate is a pawn drop", "7pk/7s1/7G1/9/9/9/9/9/9 b P 1",
       Move::Drop(kPawn, MakeSquare(1, 2))},
      {"the rook's check is interposed", "7lk/7p1/9/9/9/9/9/9/9 b Rp 1", Move()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Position pos = FromSfen(c.sfen);
    for (bool limited : {false, true}) {
      MateTable table(1);
      PlantProofs(table, pos, c.extra);
      ASSERT_TRUE(TableCallsMate(table, pos));
      ProofCheck check(table, pos.SideToMove(), limited, nullptr, 0, SearchLimits());
      EXPECT_EQ(check.Check(pos, 15), 0);
      EXPECT_FALSE(check.GaveUp());
      EXPECT_FALSE(TableCallsMate(table, pos));
    }
  }
}

// A real proof holds up; when the table has lost it, the check searches it again.
TEST(ProofCheck, AcceptsARealProofAndRecoversALostOne) {
  const Position pos = FromSfen("8k/6S2/9/9/9/9/9/9/9 b RG 1");
  MateTable table(1);
  Dfpn search(table, pos.SideToMove(), false, SearchLimits());
  Position root = pos;
  ASSERT_EQ(search.SearchRoot(root, kNoDepthLimit).pn, 0u);
  const auto reprove = [&](Position& at, std::uint16_t plies) {
    return search.SearchRoot(at, plies).pn == 0;
  };
  ProofCheck check(table, pos.SideToMove(), false, reprove, 0, SearchLimits());
  EXPECT_EQ(check.Check(pos, 99), 3);
  const std::vector<Move> line = check.Line(pos);
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(ToUsi(line[0]), "G*2a");
  // Two plies are not enough for it.
  ProofCheck tooShort(table, pos.SideToMove(), false, reprove, 0, SearchLimits());
  EXPECT_EQ(tooShort.Check(pos, 2), 0);

  table.Clear();
  ProofCheck withoutSearch(table, pos.SideToMove(), false, nullptr, 0, SearchLimits());
  EXPECT_EQ(withoutSearch.Check(pos, 99), 0);
  ProofCheck withSearch(table, pos.SideToMove(), false, reprove, 0, SearchLimits());
  EXPECT_EQ(withSearch.Check(pos, 99), 3);
}

TEST(ProofCheck, GivesUpOnItsBudgetWithoutForgetting) {
  const Position pos = FromSfen("8k/6S2/9/9/9/9/9/9/9 b RG 1");
  MateTable table(1);
  Dfpn search(table, pos.SideToMove(), false, SearchLimits());
  Position root = pos;
  ASSERT_EQ(search.SearchRoot(root, kNoDepthLimit).pn, 0u);
  ProofCheck check(table, pos.SideToMove(), false, nullptr, 2, SearchLimits());
  EXPECT_EQ(check.Check(pos, 99), 0);
  EXPECT_TRUE(check.GaveUp());
  EXPECT_TRUE(TableCallsMate(table, pos));
}

}  // namespace
}  // namespace sorvi::tume
