// The File menu commands that merge, join, sort and de-duplicate the open database.
// Each takes the user's choices (the picked database, the sort order) as arguments; the
// caller shows the file picker and the sort-order dialog, and has already asked about
// an unsaved game being entered. Messages and questions go through UserMessages.
// True means the database has changed and is to be reopened.
#pragma once

#include <string>

#include "database/database_state.h"
#include "database/sort_order.h"
#include "model/user_messages.h"

namespace sorvi {

enum class MergeKind {
  kMerge,      // append, then sort
  kFullMerge,  // append, then remove duplicates
  kJoin,       // append only
};

// pickedPath may name the .idx or the .ipx of the picked database. The order is not
// used by kJoin.
bool MergeCommand(const DatabaseState& state, MergeKind kind, const std::string& pickedPath,
                  SortOrder order, Progress& progress, UserMessages& messages);

// The distributed-data merge needs the open database in descending date order; checked
// before the user is asked for the distributed data.
bool OpenDatabaseIsSorted(const DatabaseState& state, UserMessages& messages);
bool DistributedMergeCommand(const DatabaseState& state, const std::string& distributedPath,
                             Progress& progress, UserMessages& messages);

bool SortCommand(const DatabaseState& state, SortOrder order, Progress& progress,
                 UserMessages& messages);

bool RemoveDuplicatesCommand(const DatabaseState& state, SortOrder order, Progress& progress,
                             UserMessages& messages);

}  // namespace sorvi
