// Button faces per mode and state, the latches the mouse toggles, and what record entry
// refuses.
#include "mainwindow/replay/operation_buttons.h"

#include <gtest/gtest.h>

#include "mainwindow/replay/replay_keys.h"

namespace sorvi {
namespace {

// ButtonCodesFor starts from the mode's face table and changes single entries. A running automatic
// replay puts 21 at entry 0, a running fast replay puts 21 at entry 6, and a true last argument
// puts 22 at entry 10, in either mode.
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

// A latching slot answers its first release with kRun and latches. The second release unlatches
// it, giving kStopSolver for the mate solver and kRunToStop for the replay slots. Non-latching
// slots, such as forward or automatic replay in position editing, answer kRun both times.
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
    // A fresh latch set per case keeps one case's latch from changing the next.
    ButtonLatches latches;
    EXPECT_EQ(latches.Release(c.slot, c.mode), c.first);
    EXPECT_EQ(latches.Latched(c.slot), LatchingSlot(c.slot, c.mode));
    EXPECT_EQ(latches.Release(c.slot, c.mode), c.second);
    EXPECT_FALSE(latches.Latched(c.slot));
  }
  ButtonLatches latches;
  // Slots 0 and 13, on either side of the twelve checked below, only get their face restored.
  EXPECT_EQ(latches.Release(0, kModeReplay), ReleaseAction::kRestoreFace);
  EXPECT_EQ(latches.Release(13, kModeReplay), ReleaseAction::kRestoreFace);
}

TEST(OperationButtonsTest, RecordEntryRefusesTheSlotsThatLeaveTheRecord) {
  // Of slots 1 to 12, record entry refuses 1, 4, 5, 6, 7, 10 and 11 and lets 2, 3, 8, 9 and 12
  // through.
  for (int s = 1; s <= 12; ++s) {
    const bool refused = s == 1 || s == 4 || s == 5 || s == 6 || s == 7 || s == 10 || s == 11;
    EXPECT_EQ(RefusedDuringRecordEntry(s), refused) << s;
  }
}

// Plain keys act only with the three modifier flags false and the last flag, replay mode, true;
// the same key outside replay or with the third argument set gives kNone. End goes to the last row
// rather than pressing a slot, Left and Up both go back, Right and Down both go forward, and B
// alone does nothing.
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
  // With the second argument set, B sends the window behind even outside replay, while End does
  // nothing.
  EXPECT_EQ(ReplayKeyAction(WindowKey::kB, true, false, false, false).command,
            KeyCommand::kSendBehind);
  EXPECT_EQ(ReplayKeyAction(WindowKey::kEnd, true, false, false, true).command, KeyCommand::kNone);
}

// Output keys need the second argument set and give the same command in and out of replay. The
// third and fourth must match exactly, so E needs both while C with both gives kNone.
TEST(ReplayKeysTest, OutputKeysActInAnyModeWithTheirOwnModifiers) {
  struct Case {
    WindowKey key;
    bool shift, alt;
    KeyCommand command;
  };
  const Case cases[] = {
      {WindowKey::kC, false, false, KeyCommand::kRecordToClipboard},
      {WindowKey::kN, false, false, KeyCommand::kPositionToClipboard},
      {WindowKey::kJ, false, false, KeyCommand::kWebRecord},
      {WindowKey::kV, false, false, KeyCommand::kImportClipboard},
      {WindowKey::kE, true, true, KeyCommand::kRevealExport},
      {WindowKey::kE, false, false, KeyCommand::kNone},
      {WindowKey::kE, true, false, KeyCommand::kNone},
      {WindowKey::kC, true, true, KeyCommand::kNone},
  };
  for (const Case& c : cases) {
    for (bool replayMode : {true, false}) {
      EXPECT_EQ(ReplayKeyAction(c.key, true, c.shift, c.alt, replayMode).command, c.command);
    }
    // Without the second argument no output key acts.
    EXPECT_EQ(ReplayKeyAction(c.key, false, c.shift, c.alt, true).command, KeyCommand::kNone);
  }
}

TEST(ReplayKeysTest, OutputKeysRefuseWithTheirMessages) {
  // The default-built state means no game shown; each other state changes one or two flags from it
  // or from shown.
  OutputKeyState noGame;
  OutputKeyState editing;
  editing.positionEditing = true;
  OutputKeyState shown;
  shown.recordOutputEnabled = shown.positionOutputEnabled = true;
  shown.databaseOpen = true;
  shown.moveListEmpty = false;
  OutputKeyState emptyList = shown;
  emptyList.moveListEmpty = true;
  OutputKeyState kakinoki = shown;
  kakinoki.kakinoki = true;
  OutputKeyState kakinokiNoDatabase = kakinoki;
  kakinokiNoDatabase.databaseOpen = false;
  OutputKeyState importing = shown;
  importing.importEnabled = true;
  struct Case {
    KeyCommand command;
    OutputKeyState state;
    KeyEffect effect;
    MessageKind kind;
    const char* message;
  };
  const MessageKind info = MessageKind::kInformation;
  // The record copy has separate refusals for no game and for editing. The web record does nothing
  // without a game but warns on an empty move list. Revealing the export runs only with kakinoki
  // set and a database open, and import is refused with a warning while editing.
  const Case cases[] = {
      {KeyCommand::kRecordToClipboard, noGame, KeyEffect::kMessage, info, kRecordClipboardRefusal},
      {KeyCommand::kRecordToClipboard, editing, KeyEffect::kMessage, info,
       kRecordClipboardEditingRefusal},
      {KeyCommand::kRecordToClipboard, shown, KeyEffect::kRun, info, ""},
      {KeyCommand::kPositionToClipboard, noGame, KeyEffect::kMessage, info,
       kPositionClipboardRefusal},
      {KeyCommand::kPositionToClipboard, shown, KeyEffect::kRun, info, ""},
      {KeyCommand::kWebRecord, noGame, KeyEffect::kNothing, info, ""},
      {KeyCommand::kWebRecord, emptyList, KeyEffect::kMessage, MessageKind::kWarning,
       kNoRecordEntered},
      {KeyCommand::kWebRecord, shown, KeyEffect::kRun, info, ""},
      {KeyCommand::kRevealExport, shown, KeyEffect::kNothing, info, ""},
      {KeyCommand::kRevealExport, kakinokiNoDatabase, KeyEffect::kNothing, info, ""},
      {KeyCommand::kRevealExport, kakinoki, KeyEffect::kRun, info, ""},
      {KeyCommand::kImportClipboard, editing, KeyEffect::kMessage, MessageKind::kWarning,
       kImportClipboardRefusal},
      {KeyCommand::kImportClipboard, importing, KeyEffect::kRun, info, ""},
  };
  for (const Case& c : cases) {
    const KeyResponse r = RespondToOutputKey(c.command, c.state);
    EXPECT_EQ(r.effect, c.effect);
    EXPECT_EQ(r.message, c.message);
    // The kind is compared only when a message is the effect.
    if (r.effect == KeyEffect::kMessage) {
      EXPECT_EQ(r.kind, c.kind);
    }
  }
  // Both messages begin with a carriage return.
  EXPECT_EQ(std::string(kNoRecordEntered), "\r棋譜が入力されていません。");
  EXPECT_EQ(std::string(kImportClipboardRefusal), "\r局面作成画面での棋譜インポートはできません。");
}

}  // namespace
}  // namespace sorvi
