// Shared pieces of the command-line tool: the command table, terminal output of
// Shift-JIS text, and messages printed instead of shown in a box.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/user_messages.h"

namespace sorvi::cli {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

using Args = std::span<const std::string>;

struct Command {
  std::string_view name;
  std::string_view synopsis;  // one line for the overview
  std::string_view help;      // the whole --help text
  std::function<int(Args)> run;
};

const std::vector<Command>& Commands();

// Writes Shift-JIS text to a UTF-8 terminal.
void PrintSjis(std::ostream& out, std::string_view sjis);
// A message box text as one line: its line breaks ('\r') become single spaces, and
// those at either end go.
std::string OneLine(std::string_view sjis);
// An error line on stderr: "sorvi <command>: <what>".
int Fail(std::string_view command, std::string_view what, int code = kFailed);
bool WantsHelp(Args args);
int PrintHelp(std::string_view command);

// The arguments of a command that takes operands and flags without values.
struct CommandLine {
  std::vector<std::string> operands;
  std::vector<std::string> flags;
  bool Has(std::string_view flag) const;
};
// nullopt, after a usage message, when an argument starting with '-' is not one of `known`.
std::optional<CommandLine> SplitCommandLine(std::string_view command, Args args,
                                            std::initializer_list<std::string_view> known);

// Database paths on the command line name the .idx or the .ipx of a set.
std::string IdxPathOf(const std::string& path);

// A game number as typed: digits only, from 1.
std::optional<std::int32_t> ParseGameNumber(const std::string& text);

// Seconds of a monotonic clock, for rates and redraw intervals.
double MonotonicSeconds();

// Prints messages on stderr and answers questions with No: batch work never guesses Yes.
class TerminalMessages : public UserMessages {
 public:
  void Show(MessageKind kind, const std::string& text) override;
  using UserMessages::Confirm;
  bool Confirm(const std::string& text, ConfirmButtons buttons) override;
  int shownErrors = 0;
};

}  // namespace sorvi::cli
