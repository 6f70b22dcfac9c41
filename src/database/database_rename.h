// Giving a database a new name: every file of its set moves to the new base name, or
// none does.
//
// The renames are recorded first in a journal (.rn$, under the old name) and the .idx
// moves last, so until the .idx has its new name the database still opens under the
// old one. A crash part-way is taken back by CompletePendingRename when the old name is
// opened again; a journal found once the .idx has moved is only removed.
//
// Journal: text lines "<old name>\t<new name>\n", bare file names of the database's
// folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

namespace ext {
inline constexpr std::string_view kRenameJournal = ".rn$";
}  // namespace ext

// The files a database of the name may have, in the order they are checked: .idx .kif
// .kf2 .ipx .kpf .kp2 and the comment files .cp0 to .cpf (file-system paths).
std::vector<std::string> NamedSetFiles(const std::string& idxPath);

enum class RenameOutcome {
  kUnchanged,  // the same name was typed: nothing to do
  kBadName,    // not a usable file name, or another extension (message shown)
  kNameTaken,  // a file of the new name exists (message shown; the dialog stays open)
  kFailed,     // a rename failed and the old names were restored (message shown)
  kRenamed,    // done (message shown)
};

struct RenameResult {
  RenameOutcome outcome = RenameOutcome::kBadName;
  std::string idxPath;  // the database's .idx after the command
};

// The name the rename dialog offers: the .ipx name of a plus database, else the .idx's.
std::string CurrentDatabaseFileName(const DatabaseState& state);

// The rename dialog's OK with the typed name (file-system text). Only a bare file name
// is used: folder parts typed with it are dropped, so the set never leaves its folder.
RenameResult RenameDatabase(const DatabaseState& state, const std::string& typedName,
                            UserMessages& messages);

enum class PendingRename {
  kNone,        // no journal
  kRolledBack,  // an interrupted rename was taken back, or a finished one's journal removed
  kFailed,      // the journal is damaged or a file could not be renamed back
};

// To be called before a database is opened.
PendingRename CompletePendingRename(const std::string& idxPath);

}  // namespace sorvi
