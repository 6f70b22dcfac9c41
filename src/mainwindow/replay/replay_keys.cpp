#include "mainwindow/replay/replay_keys.h"

#include "mainwindow/replay/operation_buttons.h"

namespace sorvi {

KeyAction ReplayKeyAction(WindowKey key, bool control, bool shift, bool alt, bool replayMode) {
  if (control && !shift && !alt && key == WindowKey::kB) return {KeyCommand::kSendBehind, 0};
  if (control || shift || alt || !replayMode) return {};
  switch (key) {
    case WindowKey::kEnd:
      return {KeyCommand::kGoToLastRow, 0};
    case WindowKey::kHome:
      return {KeyCommand::kPressSlot, slot::kToStart};
    case WindowKey::kLeft:
    case WindowKey::kUp:
      return {KeyCommand::kPressSlot, slot::kBack};
    case WindowKey::kRight:
    case WindowKey::kDown:
      return {KeyCommand::kPressSlot, slot::kForward};
    case WindowKey::kI:
      return {KeyCommand::kPressSlot, slot::kGameList};
    case WindowKey::kP:
      return {KeyCommand::kPressSlot, slot::kAutoReplay};
    default:
      return {};
  }
}

}  // namespace sorvi
