// The record switcher's rows and the meaning of a choice.
#include "mainwindow/replay/record_switch.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// A key line with the names in columns 10..33 and 34..57.
std::string KeyLineWith(const std::string& sente, const std::string& gote) {
  std::string line = "000012   ";
  line += sente + std::string(24 - sente.size(), ' ');
  line += gote + std::string(24 - gote.size(), ' ');
  return line + std::string(152 - line.size(), '0');
}

TEST(RecordSwitchTest, RowsShowNamesAndTheSlotsMove) {
  TKifData kif;
  kif.InitSlots();
  EXPECT_EQ(RecordSwitchRow(0, kif.slots[0]), "  1   未読込");

  HistorySlot& s = kif.slots[2];
  s.used = 1;
  s.counters.currentMove = 57;
  s.keyLine = KeyLineWith("先手太郎", "後手花子");
  EXPECT_EQ(RecordSwitchRow(2, s), "  3   先手太郎       後手花子           57");

  // Fourteen bytes would end inside 七: its half becomes a space.
  s.keyLine = KeyLineWith("A一二三四五六七", "後");
  EXPECT_EQ(RecordSwitchRow(2, s), "  3   A一二三四五六  後                 57");
  EXPECT_EQ(kRecordSwitchHeader, std::string(" No.  先手　　　　　 後手　　　　　　指し手数"));
}

TEST(RecordSwitchTest, OnlyAnotherUsedSlotSwitches) {
  TKifData kif;
  kif.InitSlots();
  kif.slots[0].used = 1;
  kif.slots[3].used = 1;
  kif.currentSlot = 0;
  EXPECT_EQ(ChooseSwitchSlot(kif, 0), SwitchChoice::kCancel);
  EXPECT_EQ(ChooseSwitchSlot(kif, 3), SwitchChoice::kSwitch);
  EXPECT_EQ(ChooseSwitchSlot(kif, 1), SwitchChoice::kRefuse);
  EXPECT_EQ(ChooseSwitchSlot(kif, -1), SwitchChoice::kRefuse);
  EXPECT_EQ(ChooseSwitchSlot(kif, 5), SwitchChoice::kRefuse);
}

}  // namespace
}  // namespace sorvi
