/*
 * UndoStack keeps earlier states: Record saves a state before it changes, Undo and Redo exchange
 * the current state for a saved one, and a new Record drops the redo states.
 */
#include "mainwindow/entry/undo_stack.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

TEST(UndoStack, UndoRedoAndANewChangeForgetsTheRedo) {
  UndoStack<int> s;
  int now = 0;
  for (int next : {1, 2, 3}) {
    s.Record(now);
    now = next;
  }
  now = *s.Undo(now);
  now = *s.Undo(now);
  EXPECT_EQ(now, 1);
  now = *s.Redo(now);
  EXPECT_EQ(now, 2);
  s.Record(now);  // a new change
  now = 9;
  EXPECT_FALSE(s.CanRedo());
  EXPECT_EQ(*s.Undo(now), 2);
  EXPECT_EQ(*s.Undo(2), 1);
  EXPECT_EQ(*s.Undo(1), 0);
  EXPECT_FALSE(s.Undo(0));
}

TEST(UndoStack, KeepsOnlyTheLatestSteps) {
  UndoStack<int> s;
  // Only the latest kDepth of the 250 records are kept: undoing from 250 stops at 50, so the test
  // expects a depth of 200.
  for (int i = 0; i < 250; ++i) s.Record(i);
  int undone = 0;
  int now = 250;
  while (const std::optional<int> back = s.Undo(now)) {
    now = *back;
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(UndoStack<int>::kDepth));
  EXPECT_EQ(now, 50);
}

}  // namespace
}  // namespace sorvi
