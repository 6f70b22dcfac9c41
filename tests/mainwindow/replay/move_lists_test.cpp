// The list beside the board scrolls as the original did: stepping forward only once the
// game is past move 10 and the selection is more than seven rows below the top row,
// stepping back from beyond move 9 with the selection; a jump only keeps the selection
// from going above the top row.
#include "mainwindow/replay/move_lists.h"

#include <gtest/gtest.h>

#include "replay_test_support.h"

namespace sorvi {
namespace {

TEST(MoveListsTest, ScrollsOnlyWhereTheStepRulesSay) {
  MoveLists lists;
  lists.Fill(testing::RowTexts(40));
  enum Kind { kForward, kBack, kJump };
  struct Step {
    Kind kind;
    int move;
    int topRow;
  };
  const Step steps[] = {
      {kForward, 1, 0},  {kForward, 8, 0},  {kForward, 9, 0}, {kForward, 10, 0},
      {kForward, 11, 2}, {kForward, 12, 3}, {kBack, 11, 2},   {kBack, 10, 1},
      {kBack, 9, 0},     {kBack, 8, 0},     {kJump, 30, 0},   {kForward, 31, 22},
      {kJump, 5, 4},     {kForward, 6, 4},  {kBack, 5, 4},    {kJump, 1, 0},
  };
  for (const Step& s : steps) {
    if (s.kind == kForward) {
      lists.StepForwardTo(s.move);
    } else if (s.kind == kBack) {
      lists.StepBackTo(s.move);
    } else {
      lists.ShowMove(s.move, true);
    }
    EXPECT_EQ(lists.Selection(), s.move - 1);
    EXPECT_EQ(lists.TopRow(), s.topRow) << "move " << s.move;
  }
}

// The list box reports where the user scrolled it; the rules start from there.
TEST(MoveListsTest, StepsStartFromTheTopRowAsShown) {
  MoveLists lists;
  lists.Fill(testing::RowTexts(40));
  lists.ShowMove(20, true);
  lists.SetTopRow(15);
  lists.StepForwardTo(21);
  EXPECT_EQ(lists.TopRow(), 15);  // five rows down: no scroll
  lists.SetTopRow(3);
  lists.StepForwardTo(22);
  EXPECT_EQ(lists.TopRow(), 13);
}

TEST(MoveListsTest, SelectionIsClampedToTheVisibleRows) {
  MoveLists lists;
  lists.Fill(testing::RowTexts(3));
  lists.Select(99);
  EXPECT_EQ(lists.Selection(), 3);
  lists.SetMode(ListMode::kOneByOne, 1);
  EXPECT_EQ(lists.Visible().size(), 1u);
  EXPECT_EQ(lists.Selection(), 0);
  lists.Select(-5);
  EXPECT_EQ(lists.Selection(), -1);
  lists.Clear();
  EXPECT_TRUE(lists.Full().empty());
  EXPECT_EQ(lists.Mode(), ListMode::kOneByOne);  // the mode outlives the game
}

}  // namespace
}  // namespace sorvi
