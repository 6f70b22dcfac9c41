// Replacing the files of a database by rebuilt ones, all or nothing.
//
// A rebuild writes its new files beside the database under temporary names (.id$ .ki$
// .ip$ .kp$) and puts them on disk. The pending renames are then recorded in a journal
// (.jn$) beside the database, each temporary is renamed over its original, and the
// journal is removed. Until the journal is written the old set is untouched; once it
// is written the new set is complete on disk, and a crash or failed rename part-way is
// finished by CompletePendingReplace the next time the database is opened. So the set
// on disk is always either wholly the old one or wholly the new one.
//
// Journal: text lines "<temporary name>\t<final name>\n", bare file names of the same
// folder and base name as the database.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

namespace ext {
inline constexpr std::string_view kIdxTemp = ".id$";
inline constexpr std::string_view kKifTemp = ".ki$";
inline constexpr std::string_view kKpfTemp = ".kp$";
inline constexpr std::string_view kReplaceJournal = ".jn$";
}  // namespace ext

// One file of the set and the temporary that replaces it.
struct ReplacedFile {
  std::string temporary;
  std::string final;
};

// The files a rebuild of a database of `kind` replaces, in rename order (.idx, .kif,
// then .ipx, .kpf): index i fails with "RenameError! No.0<i+1>".
std::vector<ReplacedFile> RebuiltFiles(const std::string& idxPath, DatabaseKind kind);

// Renames every temporary (already complete and on disk) over its original through the
// journal. A failed first rename removes the journal and the temporaries and leaves the
// old set; a later failure leaves the journal for CompletePendingReplace. Either failure
// shows its "RenameError! No.0n" and gives false.
bool ReplaceThroughJournal(const std::string& idxPath, const std::vector<ReplacedFile>& files,
                           UserMessages& messages);

// Removes the temporaries of a rebuild that is given up.
void RemoveTemporaries(const std::vector<ReplacedFile>& files);

enum class PendingReplace {
  kNone,       // no journal: the set is as it was left
  kCompleted,  // a replace left unfinished has been finished, or an in-place change
               // left unfinished taken back (undo_journal.h)
  kFailed,     // a rename failed again, or the journal is damaged; the set is mixed
};

// To be called before a database is opened: finishes an interrupted install of a new
// set (staged_set.h), takes back an interrupted rename (database_rename.h), finishes an
// interrupted replace and takes back an interrupted in-place change.
PendingReplace CompletePendingReplace(const std::string& idxPath);

}  // namespace sorvi
