// Reads mutated diagram-book slots and fills page templates with what they hold. A slot
// either reads as empty or holds a piece table that is a position, which survives being
// written and read again; nothing may crash, whatever the book or the template holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "printing/kkm_slot.h"
#include "printing/page_template.h"

namespace {

using namespace sorvi;

bool SamePieces(const KkmPieces& a, const KkmPieces& b) {
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const PieceEntry& x, const PieceEntry& y) { return x.SameContent(y); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kKkmSlotSize) return 0;
  FuzzedDataProvider input(data + kKkmSlotSize, size - kKkmSlotSize);
  KkmSlotBytes bytes;
  std::copy_n(data, kKkmSlotSize, bytes.begin());
  const KkmSlot slot = DecodeKkmSlot(bytes);
  if (!slot.Empty()) {
    if (!IsValidKkmPieces(slot.pieces)) std::abort();
    const KkmSlot again = DecodeKkmSlot(EncodeKkmSlot(slot));
    if (again.number != slot.number || !SamePieces(again.pieces, slot.pieces)) std::abort();
    (void)slot.ToPosition();
  }

  PageTemplateValues values;
  values.pieces = slot.pieces;
  values.title = slot.title;
  values.hint = slot.comment;
  values.senteName = slot.senteLabel;
  values.goteName = slot.goteLabel;
  values.pictureName = input.ConsumeRandomLengthString(40);
  for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    values.moveLines.push_back(input.ConsumeRandomLengthString(30));
    values.moveSeconds.push_back(input.ConsumeIntegral<int>());
  }
  std::vector<std::string> lines;
  while (input.remaining_bytes() > 0) lines.push_back(input.ConsumeRandomLengthString(80));
  (void)FillPageTemplate(lines, values);
  return 0;
}
