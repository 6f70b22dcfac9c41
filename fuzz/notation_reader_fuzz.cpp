// KI2 and Morita text (the first byte chooses which): the header, the Morita diagram
// (turned round when drawn from gote's side) and the moves resolved from notation.
#include "import_fuzz_support.h"
#include "interchange/notation_headers.h"
#include "interchange/notation_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorvi;
  if (size < 1) return 0;
  const bool morita = (data[0] & 1) != 0;
  std::vector<std::string> lines = fuzz::InputLines(data + 1, size - 1);
  ConvertedGame converted;
  const std::size_t start = morita ? ConvertMoritaHeader(lines, fuzz::kNow, converted)
                                   : ConvertKi2Header(lines, fuzz::kNow, converted);
  Position position;
  position.SetUpStandard(converted.header.handicap);
  position.RebuildBoard();
  ReadNotationMoves(lines, start, morita ? TextRecordFormat::kMorita : TextRecordFormat::kKi2,
                    position, converted);
  if (converted.error.empty()) fuzz::PlayConverted(converted, converted.header.handicap);
  return 0;
}
