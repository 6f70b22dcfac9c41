/*
 * Terminal output for the rebuilding commands. ConsentingMessages prints each message on one line
 * and counts warnings and errors. LineProgress redraws one status line on stderr when it is a
 * terminal. RebuildExitCode combines the command's result with that count.
 */
#include "cli/rebuild_output.h"

#include <unistd.h>

#include <iostream>

#include "cli/cli_common.h"

namespace sorvi::cli {

void ConsentingMessages::Show(MessageKind kind, const std::string& text) {
  // Cleared first so that a message never shares a line with the progress text.
  if (progress_ != nullptr) progress_->Clear();
  if (kind == MessageKind::kInformation) {
    PrintSjis(std::cout, OneLine(text));
    std::cout << "\n";
    return;
  }
  ++problems_;
  std::cerr << (kind == MessageKind::kError ? "error: " : "warning: ");
  PrintSjis(std::cerr, OneLine(text));
  std::cerr << "\n";
}

// Every question is answered yes, whatever its text and buttons.
bool ConsentingMessages::Confirm(const std::string&, ConfirmButtons) { return true; }

// Descriptor 2 is stderr; progress is drawn only when it is a terminal.
LineProgress::LineProgress() : tty_(::isatty(2) == 1) {}

// Clearing on destruction leaves no partial progress line behind.
LineProgress::~LineProgress() { Clear(); }

void LineProgress::Report(const std::string& label, long count) {
  if (!tty_) return;
  const double now = MonotonicSeconds();
  // The first draw always happens. A report 0.05 seconds after the last draw is dropped and not
  // replayed later.
  if (shown_ && now - lastDraw_ < 0.1) return;
  lastDraw_ = now;
  std::cerr << "\r";
  PrintSjis(std::cerr, label);
  if (count > 0) std::cerr << " " << count << " games";
  // The carriage return goes back to column 0, and ESC[K erases what is left of a longer earlier
  // line.
  std::cerr << "\033[K" << std::flush;
  shown_ = true;
}

void LineProgress::Clear() {
  if (!shown_) return;
  std::cerr << "\r\033[K" << std::flush;
  shown_ = false;
}

int RebuildExitCode(std::string_view command, bool done, const ConsentingMessages& messages) {
  if (done && messages.Problems() == 0) return kOk;
  // When done is false and nothing was shown, the generic "failed" line is printed. Otherwise a
  // problem message is already on screen, and the command fails even when done is true.
  if (messages.Problems() == 0) return Fail(command, "failed");
  return kFailed;
}

}  // namespace sorvi::cli
