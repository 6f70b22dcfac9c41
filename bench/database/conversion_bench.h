// Speed of converting a plain database of 100,000 games to a plus database.
#pragma once

#include <filesystem>

namespace sorvi::bench {

// Fills `folder` with the database it needs; false when a step failed.
bool RunConversionBench(const std::filesystem::path& folder);

}  // namespace sorvi::bench
