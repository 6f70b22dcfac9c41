// A million games that do not repeat positions: a thousand games of random moves (any
// move the pieces can make, kings never taken), each stored a thousand times, so that
// every game has a new position after each of its first 60 moves. The position index
// is at its largest on such games.
#pragma once

#include <string>

namespace sorvi::bench {

bool MakeVariedMillionDatabase(const std::string& idx);

}  // namespace sorvi::bench
