// sorvi backup DB DIR: copies every file of a database into another folder.
#include <optional>

#include "cli/commands.h"
#include "cli/rebuild_open.h"
#include "cli/rebuild_output.h"
#include "database/database_backup.h"
#include "database/database_files.h"

namespace sorvi::cli {

int RunBackup(Args args) {
  const std::optional<CommandLine> line = SplitCommandLine("backup", args, {});
  if (!line) return kUsage;
  if (line->operands.size() != 2 || !NamesDatabase(line->operands[0])) {
    return Fail("backup", "expected a database path and a folder (see --help)", kUsage);
  }
  ConsentingMessages messages;
  if (!FinishPendingReplace("backup", line->operands[0], messages)) return kFailed;
  const std::string idx = IdxPathOf(line->operands[0]);
  if (!FileExists(idx)) return Fail("backup", idx + " does not exist");
  const BackupOutcome outcome = BackUpDatabase(idx, line->operands[1], messages);
  return RebuildExitCode("backup", outcome == BackupOutcome::kDone, messages);
}

}  // namespace sorvi::cli
