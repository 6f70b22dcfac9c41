// The record switcher: one row per history slot of the game record, and what choosing
// a slot means. Shift-JIS.
#pragma once

#include <string>

#include "model/kif_data.h"

namespace sorvi {

extern const char kRecordSwitchHeader[];

// "%3d   " + slot number (1..5), both names (14 bytes each, from the slot's key line)
// and the slot's current move as "%7d"; an unused slot shows "未読込".
std::string RecordSwitchRow(int slotIndex, const HistorySlot& slot);

enum class SwitchChoice {
  kRefuse,  // an unused slot: beep, the dialog stays
  kCancel,  // the current slot
  kSwitch,
};
SwitchChoice ChooseSwitchSlot(const TKifData& kif, int slotIndex);

}  // namespace sorvi
