// The whole line of a found mate, from the library through the bridge to the record it is
// drawn from.
#include "matesolver/mate_line_record.h"

#include <gtest/gtest.h>

#include "matesolver/mate_line.h"
#include "matesolver/mate_solver_bridge.h"
#include "test_record.h"

namespace sorvi {
namespace {

using testing::PositionOfSfen;

TEST(MateLineRecordTest, TheLibrarysLineIsKeptAndPlaysToTheMate) {
  struct Case {
    const char* sfen;
    int target;
    int depth;
  };
  const Case kCases[] = {
      {"8k/6S2/9/9/9/9/9/9/9 b RG 1", kTargetSide2, 3},
      {"9/9/9/9/9/9/4p4/9/4K4 w g 1", kTargetSide1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sfen);
    TKifData kif;
    kif.pos = PositionOfSfen(c.sfen);
    const Position start = kif.pos;
    RecordedMessages messages;
    testing::UiQueue ui;
    MateSolverBridge bridge(kif, messages, TUME01_LIBRARY, ui.Poster());
    bridge.Park(MateOrigin::kPositionEditing);
    ASSERT_EQ(bridge.Start(c.target, 11), TumeStart::kSearching);
    ASSERT_TRUE(ui.RunNext());
    ASSERT_EQ(bridge.Poll(), TumePoll::kFound);

    const TumeAnswer& answer = bridge.Answer();
    EXPECT_EQ(answer.depth, c.depth);
    ASSERT_EQ(answer.line.size(), static_cast<std::size_t>(c.depth));
    EXPECT_EQ(answer.line.front(), answer.moveCode);
    const Side attacker = c.target == kTargetSide1 ? 2 : 1;
    EXPECT_EQ(MateLineTexts(BuildSolverBoard(start), attacker, answer.line).size(),
              answer.line.size());

    // Played out: every move fits, and the attacker has nothing left to prove.
    const auto mated = MateLineRecord(start, c.target, answer.line, c.depth);
    EXPECT_EQ(mated->moveCount, c.depth);
    EXPECT_EQ(mated->currentMove, c.depth);
    const auto none = MateLineRecord(start, c.target, answer.line, 0);
    EXPECT_EQ(none->currentMove, 0);
    EXPECT_EQ(none->pos.board, start.board);
  }
}

}  // namespace
}  // namespace sorvi
