// Checking a database when it is opened, creating new file sets, and widening the
// detailed index of old plus databases (192-byte records) to 256 bytes.
#pragma once

#include <cstdint>
#include <string>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

enum class CheckResult : int {
  kPlain = 1,
  kPlus = 2,
  kPlusBroken = 255,  // index and moves sound, plus files inconsistent
  kBroken = -1,       // .kif missing or the counts disagree
  kCannotOpen = -2,   // a file could not be opened for reading and writing
};

// On kPlain, kPlus and kPlusBroken the state's game count is set.
CheckResult CheckDatabase(const std::string& idxPath, DatabaseState& state, UserMessages& messages);

// The plus part of the check for a database of `count` games.
CheckResult CheckPlusFiles(const std::string& idxPath, std::int64_t count, UserMessages& messages);

// Rewrites an .ipx of exactly `count` 192-byte records as 256-byte records, building
// the new file beside it (.ip$) and renaming it into place only when complete. Fails
// (leaving the old file) when `freeBytes` is too small or the file has another size.
bool WidenPlusIndex(const std::string& idxPath, std::int64_t count, std::uint64_t freeBytes,
                    UserMessages& messages);

// A new plain set: an .idx holding one zero header and an empty .kif (replacing both).
bool CreatePlainFiles(const std::string& idxPath);
// The plus files of a new set: empty .ipx and .kpf and a first comment file .cp0.
bool CreatePlusFiles(const std::string& idxPath);
// The first comment file alone (replacing any).
bool CreateFirstCommentFile(const std::string& idxPath);

}  // namespace sorvi
