// Speed of the operations that rebuild or append to a database of a million games:
// sorting, removing duplicates, appending 100,000 games.
#pragma once

#include <filesystem>

namespace sorvi::bench {

// Fills `folder` with the databases it needs; false when one step failed.
bool RunRebuildBench(const std::filesystem::path& folder);

}  // namespace sorvi::bench
