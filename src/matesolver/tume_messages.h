// The mate solver's messages, in Shift-JIS.
#pragma once

#include <string>
#include <string_view>

namespace sorvi {

// target 1: 先手, 0: 後手 (handicap games too).
std::string TumeKingMissingText(int target);
std::string TumeKingsDoubledText(int target);
std::string TumeCancelledText();
std::string TumeInCheckText();
// moveText is a whole MoveText; the part from the side mark on is quoted.
std::string TumeFoundText(int depth, std::string_view moveText);
std::string TumeNotMatedText(int tumeTesu);
// The search without a ply limit ended without a mate.
std::string TumeNoMateFoundText();

}  // namespace sorvi
