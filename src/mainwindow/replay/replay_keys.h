// The keys of the main window that drive the replay and the output commands, as plain
// values so that the window maps its own key codes onto them.
#pragma once

#include <string>

#include "model/user_messages.h"

namespace sorvi {

enum class WindowKey {
  kOther, kEnd, kHome, kLeft, kUp, kRight, kDown, kI, kP, kB, kC, kN, kJ, kE, kM, kV
};

enum class KeyCommand {
  kNone,
  kGoToLastRow,          // End: the last list row
  kPressSlot,            // as the operation button `slot`, when it is enabled
  kSendBehind,           // Ctrl+B
  kRecordToClipboard,    // Ctrl+C
  kPositionToClipboard,  // Ctrl+N
  kWebRecord,            // Ctrl+J
  kImportClipboard,      // Ctrl+V
  kRevealExport,         // Ctrl+Alt+Shift+E: the 柿木-format export items
  kRevealPlayerNumbers,  // Ctrl+Shift+M: the 棋士番号一括変換 item
};

struct KeyAction {
  KeyCommand command = KeyCommand::kNone;
  int slot = 0;
};

// Replay keys act only in replay mode and without modifiers; the Ctrl keys in any mode.
KeyAction ReplayKeyAction(WindowKey key, bool control, bool shift, bool alt, bool replayMode);

// What the output keys find in the window.
struct OutputKeyState {
  bool positionEditing = false;        // mode 4
  bool recordOutputEnabled = false;    // the record's text-output commands are on
  bool positionOutputEnabled = false;  // the position's clipboard command is on
  bool databaseOpen = false;
  bool moveListEmpty = true;
  bool kakinoki = false;  // [Export] Kakinoki
  bool importEnabled = false;  // the import menu's clipboard item is on
};

enum class KeyEffect {
  kNothing,  // the key does not apply now
  kRun,      // the command runs
  kMessage,  // the command is refused with `message`
};

struct KeyResponse {
  KeyEffect effect = KeyEffect::kNothing;
  MessageKind kind = MessageKind::kInformation;
  std::string message;  // Shift-JIS
};

// Whether an output key's command runs, or which message refuses it.
KeyResponse RespondToOutputKey(KeyCommand command, const OutputKeyState& state);

// The refusals (Shift-JIS).
extern const char kRecordClipboardRefusal[];
extern const char kRecordClipboardEditingRefusal[];
extern const char kPositionClipboardRefusal[];
extern const char kNoRecordEntered[];
extern const char kImportClipboardRefusal[];

}  // namespace sorvi
