// What the rebuilding commands (sort, dedupe, merge, delete, copy) print while they work.
#pragma once

#include <string>
#include <string_view>

#include "model/user_messages.h"

namespace sorvi::cli {

class LineProgress;

// Prints what the database logic shows and answers its questions Yes: typing the
// command was the user's consent. Information goes to stdout (the "done" texts), warnings
// and errors to stderr.
class ConsentingMessages : public UserMessages {
 public:
  // A progress line, when given, is cleared before each message.
  explicit ConsentingMessages(LineProgress* progress = nullptr) : progress_(progress) {}
  void Show(MessageKind kind, const std::string& text) override;
  using UserMessages::Confirm;
  bool Confirm(const std::string& text, ConfirmButtons buttons) override;
  // Warnings and errors shown so far: a command that returns success after one of them
  // did not do all it was asked.
  int Problems() const { return problems_; }
  // Called once the databases are open: what opening warned about is not the command's.
  void ForgetProblems() { problems_ = 0; }

 private:
  LineProgress* progress_;
  int problems_ = 0;
};

// The logic's panel caption and game counter, redrawn in place on stderr (at most ten
// times a second) when stderr is a terminal; nothing otherwise.
class LineProgress : public Progress {
 public:
  LineProgress();
  ~LineProgress() override;
  void Report(const std::string& label, long count) override;
  // Removes the line, before the command prints its result.
  void Clear();

 private:
  bool tty_;
  bool shown_ = false;
  double lastDraw_ = 0;
};

// The exit code of a rebuilding command: 0 only when the logic reports success and showed
// no warning or error on the way; a failure without a message of its own gets one.
int RebuildExitCode(std::string_view command, bool done, const ConsentingMessages& messages);

}  // namespace sorvi::cli
