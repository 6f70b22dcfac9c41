// The merge of distributed data: a newer, date-sorted plain database that replaces the
// newest part of the open plain database. The result is the distributed games followed
// by the open database's games older than all of them.
#pragma once

#include <cstdint>
#include <string>

#include "model/user_messages.h"

namespace sorvi {

enum class MergeOutcome { kDone, kDeclined, kFailed };

// Dates as year * 10000 + month * 100 + day (DatesDescending gives them). Asks first;
// the database is unchanged unless the result is kDone. The distributed games' overflow
// records are copied into the target's .kf2 under new chain numbers; the chain numbers of
// the target games that are dropped are freed once the new set is in place.
MergeOutcome MergeDistributedData(const std::string& targetIdx, const std::string& distributedIdx,
                                  std::int64_t oldestDate, std::int64_t newestDate,
                                  Progress& progress, UserMessages& messages);

}  // namespace sorvi
