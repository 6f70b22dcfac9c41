// Button faces per mode and state, the latches the mouse toggles, and what record entry
// refuses.
#include "mainwindow/replay/operation_buttons.h"

#include <gtest/gtest.h>

#include "mainwindow/replay/replay_keys.h"

namespace sorvi {
namespace {

TEST(OperationButtonsTest, FacesFollowModeReplayAndSolver) {
  EXPECT_EQ(ButtonCodesFor(kModeReplay, 0, false), kReplayButtonCodes);
  EXPECT_EQ(ButtonCodesFor(kModePositionEditing, 0, false), kEditingButtonCodes);

  ButtonCodes running = kReplayButtonCodes;
  running[0] = 21;
  EXPECT_EQ(ButtonCodesFor(kModeReplay, slot::kAutoReplay, false), running);
  running = kReplayButtonCodes;
  running[6] = 21;
  running[10] = 22;
  EXPECT_EQ(ButtonCodesFor(kModeReplay, slot::kFastReplay, true), running);
  ButtonCodes editing = kEditingButtonCodes;
  editing[10] = 22;
  EXPECT_EQ(ButtonCodesFor(kModePositionEditing, 0, true), editing);
}

TEST(OperationButtonsTest, ReleasesToggleOnlyTheLatchingSlots) {
  struct Case {
    int mode, slot;
    ReleaseAction first, second;
  };
  const Case cases[] = {
      {kModeReplay, slot::kAutoReplay, ReleaseAction::kRun, ReleaseAction::kRunToStop},
      {kModeReplay, slot::kVariation, ReleaseAction::kRun, ReleaseAction::kRunToStop},
      {kModeReplay, slot::kFastReplay, ReleaseAction::kRun, ReleaseAction::kRunToStop},
      {kModeReplay, slot::kMateSolver, ReleaseAction::kRun, ReleaseAction::kStopSolver},
      {kModePositionEditing, slot::kMateSolver, ReleaseAction::kRun, ReleaseAction::kStopSolver},
      {kModeReplay, slot::kForward, ReleaseAction::kRun, ReleaseAction::kRun},
      {kModePositionEditing, slot::kAutoReplay, ReleaseAction::kRun, ReleaseAction::kRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " slot " << c.slot);
    ButtonLatches latches;
    EXPECT_EQ(latches.Release(c.slot, c.mode), c.first);
    EXPECT_EQ(latches.Latched(c.slot), LatchingSlot(c.slot, c.mode));
    EXPECT_EQ(latches.Release(c.slot, c.mode), c.second);
    EXPECT_FALSE(latches.Latched(c.slot));
  }
  ButtonLatches latches;
  EXPECT_EQ(latches.Release(0, kModeReplay), ReleaseAction::kRestoreFace);
  EXPECT_EQ(latches.Release(13, kModeReplay), ReleaseAction::kRestoreFace);
}

TEST(OperationButtonsTest, RecordEntryRefusesTheSlotsThatLeaveTheRecord) {
  for (int s = 1; s <= 12; ++s) {
    const bool refused = s == 1 || s == 4 || s == 5 || s == 6 || s == 7 || s == 10 || s == 11;
    EXPECT_EQ(RefusedDuringRecordEntry(s), refused) << s;
  }
}

TEST(ReplayKeysTest, KeysPressTheirButtonsOnlyInReplayWithoutModifiers) {
  struct Case {
    WindowKey key;
    KeyCommand command;
    int slot;
  };
  const Case cases[] = {
      {WindowKey::kEnd, KeyCommand::kGoToLastRow, 0},
      {WindowKey::kHome, KeyCommand::kPressSlot, slot::kToStart},
      {WindowKey::kLeft, KeyCommand::kPressSlot, slot::kBack},
      {WindowKey::kUp, KeyCommand::kPressSlot, slot::kBack},
      {WindowKey::kRight, KeyCommand::kPressSlot, slot::kForward},
      {WindowKey::kDown, KeyCommand::kPressSlot, slot::kForward},
      {WindowKey::kI, KeyCommand::kPressSlot, slot::kGameList},
      {WindowKey::kP, KeyCommand::kPressSlot, slot::kAutoReplay},
      {WindowKey::kB, KeyCommand::kNone, 0},
      {WindowKey::kOther, KeyCommand::kNone, 0},
  };
  for (const Case& c : cases) {
    const KeyAction a = ReplayKeyAction(c.key, false, false, false, true);
    EXPECT_EQ(a.command, c.command);
    EXPECT_EQ(a.slot, c.slot);
    EXPECT_EQ(ReplayKeyAction(c.key, false, false, false, false).command, KeyCommand::kNone);
    EXPECT_EQ(ReplayKeyAction(c.key, false, true, false, true).command, KeyCommand::kNone);
  }
  EXPECT_EQ(ReplayKeyAction(WindowKey::kB, true, false, false, false).command,
            KeyCommand::kSendBehind);
  EXPECT_EQ(ReplayKeyAction(WindowKey::kEnd, true, false, false, true).command, KeyCommand::kNone);
}

}  // namespace
}  // namespace sorvi
