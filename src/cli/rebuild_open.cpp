/*
 * Checks command-line database paths and opens a database for commands that rewrite it.
 * OpenForRebuild first lets FinishPendingReplace complete or report a replacement left unfinished.
 * It then runs the database check and refuses a .ipx path whose plus files are not sound. Finally
 * it sets the kind, warning when broken plus files are taken as plain.
 */
#include "cli/rebuild_open.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/cli_common.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/open_database.h"
#include "database/replace_journal.h"
#include "database/same_database.h"
#include "model/sjis.h"

namespace sorvi::cli {

namespace fs = std::filesystem;

namespace {

// Lowercased so that GAMES.IDX and games.idx are treated alike.
std::string LowerExtension(const std::string& path) {
  std::string e = fs::path(path).extension().string();
  std::transform(e.begin(), e.end(), e.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e;
}

}  // namespace

bool NamesDatabase(const std::string& path) {
  const std::string e = LowerExtension(path);
  // "games" and "games.idx" are accepted; "games.txt" and an empty path are not.
  return !path.empty() && (e.empty() || e == ext::kIdx || e == ext::kIpx);
}

bool NamesPlusIndex(const std::string& path) { return LowerExtension(path) == ext::kIpx; }

bool FinishPendingReplace(std::string_view command, const std::string& path,
                          UserMessages& messages) {
  // The unfinished change is looked up by the .idx path, whichever file of the set the user named.
  const std::string idx = IdxPathOf(path);
  switch (CompletePendingReplace(idx)) {
    case PendingReplace::kNone:
      return true;
    case PendingReplace::kCompleted:
      // This note goes straight to stderr, not through `messages`, so a ConsentingMessages does
      // not count it as a problem.
      std::cerr << "note: " << idx << " was left half-changed by a crash; made whole again\n";
      return true;
    case PendingReplace::kFailed:
      break;
  }
  // The path is converted to Shift-JIS for the message text; characters it cannot hold are lost.
  messages.Show(MessageKind::kWarning, PendingReplaceFailedMessage(Utf8ToSjisLossy(path)));
  Fail(command, "cannot use " + idx + ": a change a crash left unfinished cannot be settled");
  return false;
}

std::optional<DatabaseState> OpenForRebuild(std::string_view command, const std::string& path,
                                            UserMessages& messages) {
  // Settling comes before the check, so that the check sees the files whole.
  if (!FinishPendingReplace(command, path, messages)) return std::nullopt;
  DatabaseState state;
  state.idxPath = IdxPathOf(path);
  const CheckResult check = CheckDatabase(state.idxPath, state, messages);
  // A "games.ipx" that checks as kPlain or kPlusBroken is refused, whereas "games.idx" with
  // kPlusBroken goes on as plain with a warning.
  if (NamesPlusIndex(path) && (check == CheckResult::kPlain || check == CheckResult::kPlusBroken)) {
    Fail(command, path + " is not a sound plus database (run 'sorvi check')");
    return std::nullopt;
  }
  if (check != CheckResult::kPlain && check != CheckResult::kPlus &&
      check != CheckResult::kPlusBroken) {
    Fail(command, "cannot open " + state.idxPath + " (run 'sorvi check')");
    return std::nullopt;
  }
  // Extended records that do not match the index are not carried along: the database is
  // rebuilt as plain, so that it can be converted again.
  state.kind = check == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  // A ConsentingMessages counts this warning; RunOrderedRebuild clears that count once opening is
  // done.
  if (check == CheckResult::kPlusBroken) {
    messages.Show(MessageKind::kWarning, PlusFilesMismatchMessage(Utf8ToSjisLossy(path)));
  }
  return state;
}

}  // namespace sorvi::cli
