#include <filesystem>
#include <iostream>

#include "cli/commands.h"
#include "database/database_check.h"

namespace sorvi::cli {

namespace {

const char* Verdict(CheckResult r) {
  switch (r) {
    case CheckResult::kPlain:
      return "sound plain database";
    case CheckResult::kPlus:
      return "sound plus database";
    case CheckResult::kPlusBroken:
      return "index and moves are sound, but the plus files are inconsistent";
    case CheckResult::kBroken:
      return "the move file is missing or the counts disagree";
    case CheckResult::kCannotOpen:
      return "a file could not be opened for reading and writing";
  }
  return "unknown";
}

}  // namespace

int RunCheck(Args args) {
  if (args.size() != 1) return Fail("check", "expected one database path (see --help)", kUsage);
  DatabaseState state;
  TerminalMessages messages;
  const std::string idx = IdxPathOf(args[0]);
  // The check reads the move file first, so a database that isn't there at all would be
  // reported as broken.
  std::error_code ec;
  if (!std::filesystem::exists(idx, ec)) {
    std::cout << static_cast<int>(CheckResult::kCannotOpen) << " no such database: " << idx << "\n";
    return kFailed;
  }
  const CheckResult r = CheckDatabase(idx, state, messages);
  std::cout << static_cast<int>(r) << " " << Verdict(r);
  if (r == CheckResult::kPlain || r == CheckResult::kPlus || r == CheckResult::kPlusBroken) {
    std::cout << ", " << state.gameCount << " games";
  }
  std::cout << "\n";
  return r == CheckResult::kPlain || r == CheckResult::kPlus ? kOk : kFailed;
}

}  // namespace sorvi::cli
