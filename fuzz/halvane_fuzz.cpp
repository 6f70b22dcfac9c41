// Halvane records: a header and a move record (zeros where the input runs out), then
// name and comment records from the rest, converted and played as an even game.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>

#include "import_fuzz_support.h"
#include "interchange/halvane_files.h"
#include "interchange/halvane_reader.h"

namespace {

template <std::size_t N>
std::array<std::uint8_t, N> Record(FuzzedDataProvider& input) {
  std::array<std::uint8_t, N> bytes{};
  const std::vector<std::uint8_t> taken = input.ConsumeBytes<std::uint8_t>(N);
  std::copy(taken.begin(), taken.end(), bytes.begin());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorvi;
  FuzzedDataProvider input(data, size);
  HalvaneCollection collection;
  collection.edition = input.ConsumeIntegralInRange(1, 7);
  const auto header = Record<kHalvaneHeaderSize>(input);
  const auto moves = Record<kHalvaneMoveRecordSize>(input);
  const std::vector<std::uint8_t> names =
      input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 400));
  collection.players = ParseHalvaneNames(names, kHalvanePlayerRecordSize, 3);
  collection.openings = ParseHalvaneNames(names, kHalvaneOpeningRecordSize, 2);
  collection.comments = ParseHalvaneComments(input.ConsumeRemainingBytes<std::uint8_t>());
  const ConvertedGame converted =
      ConvertHalvaneGame(collection, ParseHalvaneHeader(header), ParseHalvaneMoveRecord(moves));
  fuzz::PlayConverted(converted, '0');
  return 0;
}
