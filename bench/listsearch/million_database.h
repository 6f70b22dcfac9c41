// The generated database of the list and search benchmarks: a million games drawn from
// a thousand generated ones, with varied players, dates and results, written straight
// into the files as the store operations lay them out.
#pragma once

#include <string>

namespace sorvi::bench {

inline constexpr int kMillionGames = 1'000'000;

bool MakeMillionDatabase(const std::string& idx, bool plus);

}  // namespace sorvi::bench
