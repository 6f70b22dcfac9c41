// Whether the main window may close: the questions asked about unsaved work.
#pragma once

#include <functional>
#include <string>

#include "model/user_messages.h"

namespace sorvi {

enum class Answer { kYes, kNo, kCancel, kOk, kAbort };
enum class Buttons { kOkAbort, kYesNo, kYesNoCancel, kYesCancel, kOkCancel };

// Questions with more answers than UserMessages::Confirm; the window shows message
// boxes, tests answer from a script. Texts are Shift-JIS.
class Questions {
 public:
  virtual ~Questions() = default;
  virtual Answer Ask(MessageKind kind, Buttons buttons, const std::string& text) = 0;
};

struct CloseState {
  bool quitting = false;     // another copy was running
  int mode = 0;              // negative while closing after an operation
  bool recordEntry = false;  // a record is being entered
  bool recordModified = false;
  bool bookModified = false;  // the open diagram book has changes
};

struct CloseActions {
  std::function<void()> saveRecord;
  // The diagram book's own save question; kCancel keeps the window open.
  std::function<Answer()> askBookSave;
};

extern const char kRecordEntryCloseText[];
extern const char kUnsavedRecordText[];
extern const char kReallyQuitText[];

// True when the window may close. Stopping and restoring automatic replay is left to
// the caller, which knows the timer.
bool MayClose(const CloseState& state, Questions& questions, const CloseActions& actions);

}  // namespace sorvi
