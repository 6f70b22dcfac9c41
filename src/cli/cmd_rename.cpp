// sorvi rename DB NEWNAME: gives a database's whole file set a new name in its folder.
#include <filesystem>
#include <optional>

#include "cli/commands.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/database_rename.h"

namespace sorvi::cli {

int RunRename(Args args) {
  const std::optional<CommandLine> line = SplitCommandLine("rename", args, {});
  if (!line) return kUsage;
  if (line->operands.size() != 2 || !NamesDatabase(line->operands[0])) {
    return Fail("rename", "expected a database path and a new name (see --help)", kUsage);
  }
  ConsentingMessages messages;
  const std::optional<DatabaseState> state = OpenForRebuild("rename", line->operands[0], messages);
  if (!state) return kFailed;
  messages.ForgetProblems();
  // A name typed without an extension takes the one the database goes by.
  std::string name = line->operands[1];
  const std::string current = CurrentDatabaseFileName(*state);
  if (!std::filesystem::path(name).has_extension()) {
    name += std::filesystem::path(current).extension().string();
  }
  const RenameResult result = RenameDatabase(*state, name, messages);
  if (result.outcome == RenameOutcome::kUnchanged) {
    return Fail("rename", "the database is called " + current + " already");
  }
  return RebuildExitCode("rename", result.outcome == RenameOutcome::kRenamed, messages);
}

}  // namespace sorvi::cli
