// The keys of the main window that drive the replay, as plain values so that the
// window maps its own key codes onto them.
#pragma once

namespace sorvi {

enum class WindowKey { kOther, kEnd, kHome, kLeft, kUp, kRight, kDown, kI, kP, kB };

enum class KeyCommand {
  kNone,
  kGoToLastRow,  // End: the last list row
  kPressSlot,    // as the operation button `slot`, when it is enabled
  kSendBehind,   // Ctrl+B
};

struct KeyAction {
  KeyCommand command = KeyCommand::kNone;
  int slot = 0;
};

// Replay keys act only in replay mode and without modifiers.
KeyAction ReplayKeyAction(WindowKey key, bool control, bool shift, bool alt, bool replayMode);

}  // namespace sorvi
