// The narrow channel through which logic talks to the user. The main program shows
// these as message boxes, the command-line tool prints them, tests record them.
// All texts are Shift-JIS.
#pragma once

#include <string>
#include <vector>

namespace sorvi {

enum class MessageKind { kInformation, kWarning, kError };
// The two buttons of a question; the first one answers true.
enum class ConfirmButtons { kYesNo, kYesCancel, kOkCancel };

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  virtual void Show(MessageKind kind, const std::string& text) = 0;
  // A question with two buttons; true = the first (Yes or OK).
  virtual bool Confirm(const std::string& text, ConfirmButtons buttons) = 0;
  bool Confirm(const std::string& text) { return Confirm(text, ConfirmButtons::kYesNo); }
};

// Long operations report a counter and poll for cancellation.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Report(const std::string& label, long count) = 0;
  virtual bool Cancelled() const { return false; }
};

// Keeps every message; answers questions with a fixed reply. Used by tests and batch tools.
class RecordedMessages : public UserMessages {
 public:
  struct Entry {
    MessageKind kind;
    std::string text;
  };
  explicit RecordedMessages(bool answer = true) : answer_(answer) {}
  using UserMessages::Confirm;
  void Show(MessageKind kind, const std::string& text) override { shown.push_back({kind, text}); }
  bool Confirm(const std::string& text, ConfirmButtons buttons) override {
    questions.push_back(text);
    buttonsAsked.push_back(buttons);
    return answer_;
  }
  std::vector<Entry> shown;
  std::vector<std::string> questions;
  std::vector<ConfirmButtons> buttonsAsked;

 private:
  bool answer_;
};

}  // namespace sorvi
