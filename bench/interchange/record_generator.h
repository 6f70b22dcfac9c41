// Random games that look legal (every move has its piece's shape and a free path, no
// piece takes its own side's or a king, drops avoid 二歩 and dead squares), written as
// tagged blocks or KIF files for the import benchmark. A fixed seed keeps runs equal.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sorvi::bench {

struct GeneratedMove {
  std::string code;     // MoveCode
  std::string kifText;  // "７六歩(77)", "同　銀(31)", "５五角打", Shift-JIS
};

class RecordGenerator {
 public:
  explicit RecordGenerator(std::uint32_t seed) : random_(seed) {}
  // An even game of at most `moves` moves (fewer when the side to move is stuck).
  std::vector<GeneratedMove> Next(int moves);

 private:
  std::mt19937 random_;
};

// One game of a tagged multi-game file (lines end in CR LF).
std::string TaggedGameText(int number, const std::vector<GeneratedMove>& moves);
// A whole KIF file of one game; with commentEvery > 0 every that many moves carry a
// comment line.
std::string KifFileText(int number, const std::vector<GeneratedMove>& moves, int commentEvery = 0);

}  // namespace sorvi::bench
