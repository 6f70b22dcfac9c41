/*
 * Turns a key and its modifier flags into a KeyAction, then decides whether an output command runs
 * or is refused with a message. The window first calls ReplayKeyAction. A replay key comes back as
 * a slot to press, as if that operation button were clicked. A Ctrl key comes back as an output
 * command, which the window passes with its current OutputKeyState to RespondToOutputKey. Each
 * refusal text is a Shift-JIS byte array that starts with a carriage return.
 */
#include "mainwindow/replay/replay_keys.h"

#include "mainwindow/replay/operation_buttons.h"

namespace sorvi {

const char kRecordClipboardRefusal[] = "\r棋譜未選択のため棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。";
const char kRecordClipboardEditingRefusal[] = "\r局面作成画面での棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。";
const char kPositionClipboardRefusal[] = "\r現在局面ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。";
const char kNoRecordEntered[] = "\r棋譜が入力されていません。";
const char kImportClipboardRefusal[] = "\r局面作成画面での棋譜インポートはできません。";

namespace {

// With Shift and Alt together only E does anything, and with Shift alone only M does; Alt alone
// gives nothing. Plain Ctrl maps five letters. For example, Ctrl+Shift+C gives kNone rather than
// the record copy, because the Shift branches return before the switch.
KeyAction ControlKeyAction(WindowKey key, bool shift, bool alt) {
  if (shift && alt)
    return key == WindowKey::kE ? KeyAction{KeyCommand::kRevealExport, 0} : KeyAction{};
  if (shift && !alt) {
    return key == WindowKey::kM ? KeyAction{KeyCommand::kRevealPlayerNumbers, 0} : KeyAction{};
  }
  if (shift || alt) return {};
  switch (key) {
    case WindowKey::kB:
      return {KeyCommand::kSendBehind, 0};
    case WindowKey::kC:
      return {KeyCommand::kRecordToClipboard, 0};
    case WindowKey::kN:
      return {KeyCommand::kPositionToClipboard, 0};
    case WindowKey::kJ:
      return {KeyCommand::kWebRecord, 0};
    case WindowKey::kV:
      return {KeyCommand::kImportClipboard, 0};
    default:
      return {};
  }
}

// A refusal is a kMessage response; `kind` picks the information or the warning style.
KeyResponse Refuse(MessageKind kind, const char* message) {
  return {KeyEffect::kMessage, kind, message};
}

}  // namespace

// Control is tested first, so the Ctrl keys work in any mode; every other key needs replay mode
// and neither Shift nor Alt. Left and Up share the back slot, and Right and Down share the forward
// slot. End is its own command and not a slot press.
KeyAction ReplayKeyAction(WindowKey key, bool control, bool shift, bool alt, bool replayMode) {
  if (control) return ControlKeyAction(key, shift, alt);
  if (shift || alt || !replayMode) return {};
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

// Record copy picks its refusal text by whether the position editor is open. The web record key
// does nothing at all without an open database, but warns when the move list is empty. The export
// reveal never shows a message: it runs or does nothing.
KeyResponse RespondToOutputKey(KeyCommand command, const OutputKeyState& state) {
  const KeyResponse run{KeyEffect::kRun, MessageKind::kInformation, {}};
  switch (command) {
    case KeyCommand::kRecordToClipboard:
      if (state.recordOutputEnabled) return run;
      return Refuse(MessageKind::kInformation, state.positionEditing
                                                   ? kRecordClipboardEditingRefusal
                                                   : kRecordClipboardRefusal);
    case KeyCommand::kPositionToClipboard:
      if (state.positionOutputEnabled) return run;
      return Refuse(MessageKind::kInformation, kPositionClipboardRefusal);
    case KeyCommand::kWebRecord:
      if (!state.databaseOpen) return {};
      if (state.moveListEmpty) return Refuse(MessageKind::kWarning, kNoRecordEntered);
      return run;
    case KeyCommand::kRevealExport:
      return state.databaseOpen && state.kakinoki ? run : KeyResponse{};
    case KeyCommand::kImportClipboard:
      if (state.importEnabled) return run;
      return Refuse(MessageKind::kWarning, kImportClipboardRefusal);
    default:
      return {};
  }
}

}  // namespace sorvi
