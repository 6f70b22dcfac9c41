// The narrow channel through which logic talks to the user. The main program shows
// these as message boxes, the command-line tool prints them, tests record them.
// All texts are Shift-JIS.
#pragma once

#include <string>
#include <vector>

namespace sorvi {

enum class MessageKind { kInformation, kWarning, kError };

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  virtual void Show(MessageKind kind, const std::string& text) = 0;
  // A Yes/No (or Yes/Cancel) question; true = Yes.
  virtual bool Confirm(const std::string& text) = 0;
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
  void Show(MessageKind kind, const std::string& text) override { shown.push_back({kind, text}); }
  bool Confirm(const std::string& text) override {
    questions.push_back(text);
    return answer_;
  }
  std::vector<Entry> shown;
  std::vector<std::string> questions;

 private:
  bool answer_;
};

}  // namespace sorvi
