// KIF and Todai text: the layout check, the conversion and the play of the moves.
#include "import_fuzz_support.h"
#include "interchange/format_detect.h"
#include "interchange/kif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorvi;
  const std::vector<std::string> lines = fuzz::InputLines(data, size);
  DetectTextFormat(lines);
  const ConvertedGame converted = ConvertKif(lines, fuzz::kNow);
  fuzz::PlayConverted(converted, converted.header.handicap);
  return 0;
}
