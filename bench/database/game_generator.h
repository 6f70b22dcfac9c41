// Random games of realistic length for filling benchmark databases. Fixed seeds keep
// every run the same.
#pragma once

#include <cstdint>
#include <random>

#include "model/kif_data.h"

namespace sorvi::bench {

class GameGenerator {
 public:
  explicit GameGenerator(std::uint32_t seed) : random_(seed) {}
  // A game of `moves` moves (0 = a random length of 60 to 200): a few pawn pushes, a
  // bishop exchange and drops, then the kings stepping about. Times are random.
  TKifData Next(int moves = 0);

 private:
  std::mt19937 random_;
};

}  // namespace sorvi::bench
