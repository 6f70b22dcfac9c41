#include "matesolver/tume_position_check.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "matesolver/tume_board.h"
#include "test_record.h"

namespace sorvi {
namespace {

using testing::PositionOfSfen;

// Pieces placed as (file, rank, solver code) beside the kings on 5a and 5i; the SFEN
// reader refuses most of these boards.
Position PositionWith(std::initializer_list<std::array<int, 3>> placed) {
  SolverBoard board{};
  board[SolverSquareOf(5, 1)] = -8;
  board[SolverSquareOf(5, 9)] = 8;
  for (const auto& [file, rank, code] : placed) {
    board[SolverSquareOf(file, rank)] = static_cast<signed char>(code);
  }
  return PositionFromSolverBoard(board);
}

TEST(TumePositionRefusalTest, RefusesWhatTheRulesNeverAllow) {
  constexpr char kStuck[] = "\r行き所のない駒があります！";
  constexpr char kTwoPawns[] = "\r二歩になっています！";
  struct Case {
    Position pos;
    int target;
    const char* expected;  // nullptr: searched
  };
  const Case kCases[] = {
      {PositionWith({{5, 3, 1}, {4, 2, 5}}), kTargetSide2, nullptr},
      // Side 2's pieces move toward rank 9: rank 1 is open to them.
      {PositionWith({{9, 1, -1}, {8, 1, -2}, {7, 1, -3}}), kTargetSide2, nullptr},
      {PositionWith({{1, 1, 1}}), kTargetSide2, kStuck},
      {PositionWith({{1, 1, 2}}), kTargetSide2, kStuck},
      {PositionWith({{2, 2, 3}}), kTargetSide2, kStuck},
      {PositionWith({{2, 3, 3}}), kTargetSide2, nullptr},
      {PositionWith({{8, 8, -3}}), kTargetSide2, kStuck},
      {PositionWith({{9, 9, -2}}), kTargetSide1, kStuck},
      {PositionWith({{1, 1, 9}, {1, 2, 10}, {2, 2, 11}}), kTargetSide2, nullptr},  // promoted
      // A promoted pawn does not make 二歩; pawns of both sides in a file do not either.
      {PositionWith({{5, 3, 1}, {5, 5, 9}}), kTargetSide2, nullptr},
      {PositionWith({{5, 3, 1}, {5, 7, -1}}), kTargetSide2, nullptr},
      {PositionWith({{5, 3, 1}, {5, 5, 1}}), kTargetSide2, kTwoPawns},
      {PositionWith({{1, 2, -1}, {1, 6, -1}}), kTargetSide1, kTwoPawns},
  };
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    const std::optional<std::string> refusal = TumePositionRefusal(c.pos, c.target);
    EXPECT_EQ(refusal.value_or("(searched)"), c.expected ? c.expected : "(searched)")
        << "case " << i;
  }

  // A second king of the attacker (position editing can turn a piece into one; no SFEN
  // holds it): the message names the attacker.
  Position pos = PositionOfSfen("3gk4/9/9/9/9/9/9/9/3GK4 b - 1");
  const auto turnToKing = [&pos](int file, int rank, PieceKind king) {
    pos.pieces[static_cast<std::size_t>(pos.EntryAt(file, rank))].kind = king;
    pos.RebuildBoard();
  };
  turnToKing(6, 9, kind::kKing);
  EXPECT_EQ(TumePositionRefusal(pos, kTargetSide2).value_or(""), "\r先手玉が２枚あります！");
  turnToKing(6, 1, kind::kKing + kind::kSide2Offset);
  EXPECT_EQ(TumePositionRefusal(pos, kTargetSide1).value_or(""), "\r後手玉が２枚あります！");
}

}  // namespace
}  // namespace sorvi
