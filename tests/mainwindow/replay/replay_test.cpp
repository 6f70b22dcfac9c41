// Stepping through a real game with the lists following, automatic replay and the
// variation trial.
#include "mainwindow/replay/replay.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mainwindow/replay/operation_buttons.h"
#include "replay_test_support.h"

namespace sorvi {
namespace {

using testing::kEightMoves;
using testing::PlayedGame;
using testing::RowTexts;

// Each test starts at move 0 of the eight-move game with nine rows loaded, m1 to m8 and "end".
// kif_ is declared before replay_ so it exists when replay_ is built on it; steps through replay_
// change kif_ itself.
class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { replay_.Load(RowTexts(8)); }
  void Forward(int times) {
    for (int i = 0; i < times; ++i) replay_.StepForward();
  }
  std::vector<std::string> Visible() const { return replay_.Lists().Visible(); }

  TKifData kif_ = PlayedGame(kEightMoves);
  Replay replay_{kif_};
};

// Row n-1 shows move n, so move 8 selects row 7. A forward step at the last move only selects
// result row 8 and reports kAtEnd. The first back step only leaves that row, with move and board
// unchanged, and the next one moves to 7.
TEST_F(ReplayTest, ForwardAtTheLastMoveSelectsTheResultLineAndBackOnlyLeavesIt) {
  Forward(8);
  EXPECT_EQ(replay_.Lists().Selection(), 7);
  EXPECT_EQ(replay_.StepForward(), StepResult::kAtEnd);
  EXPECT_EQ(replay_.Lists().Selection(), 8);
  EXPECT_EQ(kif_.currentMove, 8);

  const Position atEnd = kif_.pos;
  EXPECT_EQ(replay_.StepBack(), StepResult::kSelectionOnly);
  EXPECT_EQ(kif_.currentMove, 8);
  EXPECT_EQ(replay_.Lists().Selection(), 7);
  EXPECT_EQ(kif_.pos.board, atEnd.board);

  EXPECT_EQ(replay_.StepBack(), StepResult::kMoved);
  EXPECT_EQ(kif_.currentMove, 7);
  EXPECT_EQ(replay_.Lists().Selection(), 6);
}

TEST_F(ReplayTest, StepsFollowTheRecordAndItsHistorySlot) {
  Forward(3);
  EXPECT_EQ(kif_.currentMove, 3);
  EXPECT_EQ(kif_.slots[0].counters.currentMove, 3);
  // After three moves this square holds a horse; one step back puts side 2's bishop there again.
  EXPECT_EQ(kif_.pos.board[SquareIndex(2, 2)], kind::kHorse);
  replay_.StepBack();
  EXPECT_EQ(kif_.pos.board[SquareIndex(2, 2)], kind::kBishop + kind::kSide2Offset);
  replay_.Lists().SetTopRow(2);  // scrolled by the user
  // GoToStart clears the selection to -1 and scrolls back to the top even after the user scrolled;
  // at the start a back step does nothing.
  replay_.GoToStart();
  EXPECT_EQ(kif_.currentMove, 0);
  EXPECT_EQ(replay_.Lists().Selection(), -1);
  EXPECT_EQ(replay_.Lists().TopRow(), 0);
  EXPECT_EQ(replay_.StepBack(), StepResult::kNothing);
}

TEST_F(ReplayTest, ListClicksAndEndGoToTheRow) {
  // Row n goes to move n+1: row 4 to move 5, row 1 to move 2. The last row is the result line, at
  // move 8.
  replay_.GoToRow(4);
  EXPECT_EQ(kif_.currentMove, 5);
  EXPECT_EQ(replay_.Lists().Selection(), 4);
  replay_.GoToRow(1);
  EXPECT_EQ(kif_.currentMove, 2);
  replay_.GoToLastRow();  // the result line
  EXPECT_EQ(kif_.currentMove, 8);
  EXPECT_EQ(replay_.Lists().Selection(), 8);
}

// The one-by-one list starts empty and gains a row per new move. From move 3, two steps back and
// one forward land on move 2, row 1, and add nothing. Seven more steps reach move 8 after six and
// add the result row on the seventh.
TEST_F(ReplayTest, OneByOneListGrowsWithTheReplayAndNeverRepeatsAMove) {
  replay_.Lists().SetMode(ListMode::kOneByOne, kif_.currentMove);
  EXPECT_TRUE(Visible().empty());
  Forward(3);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"m1", "m2", "m3"}));
  replay_.StepBack();
  replay_.StepBack();
  Forward(1);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"m1", "m2", "m3"}));
  EXPECT_EQ(replay_.Lists().Selection(), 1);

  Forward(7);
  EXPECT_EQ(Visible(), RowTexts(8));  // the result line joins at the end
  EXPECT_EQ(replay_.Lists().Selection(), 8);
}

TEST_F(ReplayTest, TheResultLineJoinsOnlyForTheOwnDatabase) {
  replay_.Lists().SetMode(ListMode::kOneByOne, 0);
  Forward(8);
  // A step at the end with false leaves the result line out, keeping eight rows.
  replay_.StepForward(false);
  EXPECT_EQ(Visible().size(), 8u);
}

TEST_F(ReplayTest, SwitchingTheListModeCutsOrCompletesTheList) {
  Forward(2);
  // Switching at move 2 keeps m1 and m2 with row 1 selected; switching back shows all nine rows.
  replay_.Lists().SetMode(ListMode::kOneByOne, kif_.currentMove);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(replay_.Lists().Selection(), 1);
  replay_.Lists().SetMode(ListMode::kAllMoves, kif_.currentMove);
  EXPECT_EQ(Visible(), RowTexts(8));
  EXPECT_EQ(ListModeLabel(ListMode::kOneByOne), "（一手毎）");
  EXPECT_EQ(ListModeLabel(ListMode::kAllMoves), "（全表示）");
}

TEST_F(ReplayTest, AutomaticAndFastReplayStartAndStop) {
  struct Case {
    int slot, speed, atMove;
    ReplayStart expected;
  };
  // Fields are running, startTimer, intervalMs and stepNow. Automatic replay gives 900 ms at speed
  // 3 and 5000 at 7; fast gives 450 at 3 and 150 at 1. Automatic replay steps at once and starts
  // no timer at the last move; fast replay never steps at once and keeps its timer at move 8.
  const Case cases[] = {
      {slot::kAutoReplay, 3, 0, {true, true, 900, true}},
      {slot::kAutoReplay, 7, 0, {true, true, 5000, true}},
      {slot::kAutoReplay, 3, 8, {true, false, 900, true}},  // no timer at the last move
      {slot::kFastReplay, 3, 0, {true, true, 450, false}},
      {slot::kFastReplay, 1, 8, {true, true, 150, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " speed " << c.speed);
    replay_.StopReplay();
    kif_.GoToStart();
    kif_.GoToMove(c.atMove);
    const ReplayStart s = replay_.PressReplay(c.slot, c.speed);
    EXPECT_EQ(s.running, c.expected.running);
    EXPECT_EQ(s.startTimer, c.expected.startTimer);
    EXPECT_EQ(s.intervalMs, c.expected.intervalMs);
    EXPECT_EQ(s.stepNow, c.expected.stepNow);
    EXPECT_EQ(replay_.RunningSlot(), c.slot);
  }
  // The running button pressed again stops; the other one takes over.
  EXPECT_TRUE(replay_.PressReplay(slot::kAutoReplay, 3).running);
  EXPECT_FALSE(replay_.PressReplay(slot::kAutoReplay, 3).running);
  EXPECT_EQ(replay_.RunningSlot(), 0);
}

// Eight ticks move through the game with replay still running; the ninth meets the end and stops
// it.
TEST_F(ReplayTest, ReplayStopsByItselfAtTheLastMove) {
  replay_.PressReplay(slot::kAutoReplay, 3);
  for (int tick = 0; tick < 8; ++tick) {
    EXPECT_EQ(replay_.StepForward(), StepResult::kMoved);
    EXPECT_EQ(replay_.RunningSlot(), slot::kAutoReplay);
  }
  EXPECT_EQ(replay_.StepForward(), StepResult::kAtEnd);
  EXPECT_EQ(replay_.RunningSlot(), 0);
}

TEST_F(ReplayTest, AGameWithoutMovesCannotBeReplayed) {
  TKifData empty = PlayedGame({});
  Replay replay(empty);
  replay.Load(RowTexts(0));
  EXPECT_FALSE(replay.PressReplay(slot::kAutoReplay, 3).running);
  EXPECT_EQ(replay.StepForward(), StepResult::kNothing);
  EXPECT_EQ(replay.StepBack(), StepResult::kNothing);
}

// A tick waits only with all three flags set; then 4 or 12 queued characters wait while 3 does
// not.
TEST(ReplayTickTest, WaitsOnlyForAQueuedVoiceWithEverySettingOn) {
  struct Case {
    ReadingWait wait;
    bool waits;
  };
  const Case cases[] = {
      {{true, true, true, 4}, true},    {{true, true, true, 12}, true},
      {{true, true, true, 3}, false},   {{false, true, true, 12}, false},
      {{true, false, true, 12}, false}, {{true, true, false, 12}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Replay::TickWaits(c.wait), c.waits) << c.wait.queuedChars;
  }
}

// Beginning a trial at move 3 stops the running replay and cuts the record to three moves; moves
// and position are copied first to compare after.
TEST_F(ReplayTest, VariationTrialCutsTheRecordAndAlwaysGivesItBack) {
  Forward(3);
  const MoveArray moves = kif_.moves;
  const Position at3 = kif_.pos;
  replay_.PressReplay(slot::kAutoReplay, 3);
  replay_.BeginTrial();
  EXPECT_TRUE(replay_.InTrial());
  EXPECT_EQ(replay_.RunningSlot(), 0);
  EXPECT_EQ(kif_.moveCount, 3);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"m1", "m2", "m3"}));
  // Not before the move where the trial began.
  EXPECT_EQ(replay_.StepBack(), StepResult::kNothing);

  // A tried move (entered as record entry would) and taking it back drops it.
  ASSERT_TRUE(kif_.ResolveMoveCode("2133 ", 2, 0));
  ASSERT_TRUE(kif_.StepForward());
  replay_.Lists().AppendTriedMove("try4");
  EXPECT_EQ(kif_.moveCount, 4);
  // Stepping back over a tried move removes it: the count falls from 4 to 3 and the list keeps
  // three rows.
  EXPECT_EQ(replay_.StepBack(), StepResult::kMoved);
  EXPECT_EQ(kif_.moveCount, 3);
  EXPECT_EQ(Visible().size(), 3u);

  ASSERT_TRUE(kif_.ResolveMoveCode("2133 ", 2, 0));
  ASSERT_TRUE(kif_.StepForward());
  // EndTrial drops a tried move left in place and brings back the eight stored moves, move 3, its
  // board and all nine rows, with row 2 selected.
  replay_.EndTrial();
  EXPECT_FALSE(replay_.InTrial());
  EXPECT_EQ(kif_.moveCount, 8);
  EXPECT_EQ(kif_.currentMove, 3);
  EXPECT_EQ(kif_.pos.board, at3.board);
  // memcmp covers the whole move array, so a tried move left in any entry would show.
  EXPECT_EQ(0, std::memcmp(kif_.moves.data(), moves.data(), sizeof moves));
  EXPECT_EQ(Visible(), RowTexts(8));
  EXPECT_EQ(replay_.Lists().Selection(), 2);
}

TEST_F(ReplayTest, LoadingAnotherGameEndsReplayAndTrial) {
  Forward(2);
  replay_.BeginTrial();
  replay_.PressReplay(slot::kFastReplay, 3);
  // Loading a game ends the trial and the replay and clears the selection.
  replay_.Load(RowTexts(8));
  EXPECT_FALSE(replay_.InTrial());
  EXPECT_EQ(replay_.RunningSlot(), 0);
  EXPECT_EQ(replay_.Lists().Selection(), -1);
}

}  // namespace
}  // namespace sorvi
