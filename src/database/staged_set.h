// A new file set built beside the one it replaces, under the staging name
// "<base>.new$" in the same folder, and put in its place only when complete.
//
// The install records in a journal (.in$, under the final name) which old files go and
// which staged files take their names, then does it and removes the journal. A journal
// still there when the database is next opened is finished by CompletePendingInstall:
// the staged set was complete before the journal was written, so the set on disk ends
// up wholly the old one (no journal) or wholly the new one.
//
// Journal: text lines "-\t<old file>\n" (to remove) and "<staged file>\t<final file>\n",
// bare file names of the folder.
#pragma once

#include <string>
#include <string_view>

#include "model/user_messages.h"

namespace sorvi {

namespace ext {
inline constexpr std::string_view kInstallJournal = ".in$";
}  // namespace ext

// The .idx of the staging set of the database `idxPath`.
std::string StagingIdx(const std::string& idxPath);

// Removes every file of the set of `idxPath` (journals and work file included); false
// when one could not be removed.
bool RemoveSetFiles(const std::string& idxPath);

// Replaces the set of `idxPath` by its complete staging set. False (after a message)
// when it could not be done; the journal then finishes it at the next open when the
// staged files were already being moved, else the old set is untouched.
bool InstallStagedSet(const std::string& idxPath, UserMessages& messages);

enum class PendingInstall { kNone, kCompleted, kFailed };

// To be called before a database is opened.
PendingInstall CompletePendingInstall(const std::string& idxPath);

}  // namespace sorvi
