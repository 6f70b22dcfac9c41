#include <iostream>

#include "cli/commands.h"
#include "database/database_check.h"

namespace sorvi::cli {

namespace {

const char* Verdict(CheckResult r) {
  switch (r) {
    case CheckResult::kPlain: return "sound plain database";
    case CheckResult::kPlus: return "sound plus database";
    case CheckResult::kPlusBroken:
      return "index and moves are sound, but the plus files are inconsistent";
    case CheckResult::kBroken: return "the move file is missing or the counts disagree";
    case CheckResult::kCannotOpen: return "a file could not be opened for reading and writing";
  }
  return "unknown";
}

}  // namespace

int RunCheck(Args args) {
  if (args.size() != 1) return Fail("check", "expected one database path (see --help)", kUsage);
  DatabaseState state;
  TerminalMessages messages;
  const std::string idx = IdxPathOf(args[0]);
  const CheckResult r = CheckDatabase(idx, state, messages);
  std::cout << static_cast<int>(r) << " " << Verdict(r);
  if (r == CheckResult::kPlain || r == CheckResult::kPlus || r == CheckResult::kPlusBroken) {
    std::cout << ", " << state.gameCount << " games";
  }
  std::cout << "\n";
  return r == CheckResult::kPlain || r == CheckResult::kPlus ? kOk : kFailed;
}

}  // namespace sorvi::cli
