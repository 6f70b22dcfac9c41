/*
 * Checks that MateLineTexts turns solver move codes into written moves, one per ply. CodesOf plays
 * a USI line from an SFEN and encodes each move the way the solver library reports it, and BoardOf
 * builds the solver board of the start. The expected texts show the side marks, 同 for a recapture
 * and 成 for a promotion.
 */
#include "matesolver/mate_line.h"

#include <gtest/gtest.h>

#include "test_record.h"
#include "tume01/position.h"

namespace sorvi {
namespace {

// Move codes of a line given in USI, played from the SFEN.
std::vector<std::string> CodesOf(const std::string& sfen, const std::vector<std::string>& usi) {
  tume::Position pos = *tume::ParseSfen(sfen).position;
  std::vector<std::string> codes;
  for (const std::string& text : usi) {
    const std::optional<tume::Move> m = tume::ParseUsi(pos, text);
    EXPECT_TRUE(m) << text;
    // Stops at the first unparsable move, so later moves are never parsed against a position that
    // lacks it.
    if (!m) break;
    const tume::SolverAnswer a = tume::ToSolverAnswer(*m);
    // "?" stands for a code that cannot be decoded, so the list keeps one entry per move played.
    codes.push_back(DecodeSolverMove(a.from, a.to, a.promote).value_or("?"));
    pos.DoMove(*m);
  }
  return codes;
}

SolverBoard BoardOf(const std::string& sfen) {
  SolverBoard b{};
  tume::ToSolverBoard(*tume::ParseSfen(sfen).position, b.data());
  return b;
}

TEST(MateLine, WritesEveryMoveWithRecapturesAndPromotions) {
  const std::string sfen = "4k4/9/PPPPPPPPP/9/9/9/9/9/9 b B4L2rb4g4s4n9p 1";
  const std::vector<std::string> usi = {"L*5b", "5a4a", "B*3b", "4a3a", "3b2a+", "3a2a",
                                        "L*2b", "2a3a", "L*3b", "3a4a", "L*4b"};
  const std::vector<std::string> expected = {"▲５二香",   "△４一玉", "▲３二角", "△３一玉",
                                             "▲２一角成", "△同　玉", "▲２二香", "△３一玉",
                                             "▲３二香",   "△４一玉", "▲４二香"};
  EXPECT_EQ(MateLineTexts(BoardOf(sfen), 1, CodesOf(sfen, usi)), expected);
}

TEST(MateLine, SideTwoFirstAndAStopAtACodeThatDoesNotFit) {
  // With attacker 2, side 2 moves first. "1111 " does not fit the position after two plies, so the
  // texts stop there.
  const std::string sfen = "9/9/9/9/9/9/4p4/9/4K4 w g 1";
  EXPECT_EQ(MateLineTexts(BoardOf(sfen), 2, {"0558 ", "5958 ", "1111 "}),
            (std::vector<std::string>{"△５八金", "▲同　玉"}));
}

}  // namespace
}  // namespace sorvi
