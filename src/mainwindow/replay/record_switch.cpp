/*
 * Formats one row of the record switcher from a history slot and decides what choosing a slot
 * does. Names come from fixed columns of the slot's key line and are padded with spaces to 14
 * bytes, so rows line up under kRecordSwitchHeader.
 */
#include "mainwindow/replay/record_switch.h"

#include <cstdio>

#include "model/text_helpers.h"

namespace sorvi {

const char kRecordSwitchHeader[] = " No.  先手　　　　　 後手　　　　　　指し手数";

namespace {

constexpr std::size_t kSenteNameAt = 9;  // key line columns 10..23 and 34..47
constexpr std::size_t kGoteNameAt = 33;
constexpr std::size_t kNameBytes = 14;

// 14 bytes of the key line; a double-byte character cut in half becomes a space.
std::string NameColumn(const std::string& keyLine, std::size_t at) {
  std::string name = at < keyLine.size() ? keyLine.substr(at, kNameBytes) : std::string();
  // If the 14th byte would split a double-byte character, it becomes a space.
  if (!name.empty() && !EndsOnCharBoundary(name, name.size())) name.back() = ' ';
  name.resize(kNameBytes, ' ');
  return name;
}

}  // namespace

std::string RecordSwitchRow(int slotIndex, const HistorySlot& slot) {
  char number[16];
  // For example, slot index 0 gives "  1   ", the number right-aligned in three columns.
  std::snprintf(number, sizeof number, "%3d   ", slotIndex + 1);
  if (slot.used != 1) return std::string(number) + "未読込";
  char moves[16];
  std::snprintf(moves, sizeof moves, "%7d", slot.counters.currentMove);
  return std::string(number) + NameColumn(slot.keyLine, kSenteNameAt) + " " +
         NameColumn(slot.keyLine, kGoteNameAt) + moves;
}

SwitchChoice ChooseSwitchSlot(const TKifData& kif, int slotIndex) {
  if (slotIndex < 0 || slotIndex >= kHistorySlots ||
      kif.slots[static_cast<std::size_t>(slotIndex)].used != 1) {
    return SwitchChoice::kRefuse;
  }
  // An index outside the slots, or an unused slot, is refused; choosing the current slot counts as
  // a cancel.
  return slotIndex == kif.currentSlot ? SwitchChoice::kCancel : SwitchChoice::kSwitch;
}

}  // namespace sorvi
