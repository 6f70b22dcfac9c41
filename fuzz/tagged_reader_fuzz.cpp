// Tagged multi-game text: the split into games, each game's tags and its MoveCodes.
#include "import_fuzz_support.h"
#include "interchange/tagged_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorvi;
  for (const TaggedGameLines& block : SplitTaggedGames(fuzz::InputLines(data, size))) {
    const ConvertedGame converted = ParseTaggedGame(block.lines, fuzz::kNow);
    fuzz::PlayConverted(converted, converted.header.handicap);
  }
  return 0;
}
