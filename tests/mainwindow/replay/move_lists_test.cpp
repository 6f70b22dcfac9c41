// The list beside the board keeps the selected row in view as the original did: it
// scrolls once the selection is more than seven rows below the top row.
#include "mainwindow/replay/move_lists.h"

#include <gtest/gtest.h>

#include "replay_test_support.h"

namespace sorvi {
namespace {

TEST(MoveListsTest, ScrollsSoThatTheSelectionStaysInView) {
  MoveLists lists;
  lists.Fill(testing::RowTexts(40));
  struct Step {
    int move;
    int topRow;
  };
  const Step steps[] = {{1, 0}, {8, 0}, {9, 0}, {10, 1}, {11, 2}, {30, 21}, {5, 4}, {1, 0}};
  for (const Step& s : steps) {
    lists.ShowMove(s.move, true);
    EXPECT_EQ(lists.Selection(), s.move - 1);
    EXPECT_EQ(lists.TopRow(), s.topRow) << "move " << s.move;
  }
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
