// Header lines of the KI2 and Morita layouts, and the Morita board diagram.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/converted_game.h"

namespace sorvi {

// Read the header into game.header and write "##", "#:", "S:", "G:", "N:", "U:", "I:"
// into game.lines. Return the line where the moves start.
std::size_t ConvertKi2Header(const std::vector<std::string>& lines, const std::string& now,
                             ConvertedGame& game);
// May turn `lines` round first, when the diagram shows gote's camp at the bottom.
std::size_t ConvertMoritaHeader(std::vector<std::string>& lines, const std::string& now,
                                ConvertedGame& game);

// "yyyy-mm-dd 00:00:00" from the first three digit runs; empty when one is missing.
std::string MoritaDate(std::string_view value);

// True when the record's first diagram does not show sente's standard camp at the bottom.
bool IsDrawnFromOtherSide(const std::vector<std::string>& lines);
// The record turned half round: names, hands, diagram and move squares swapped.
std::vector<std::string> RotateMoritaRecord(const std::vector<std::string>& lines);
// The handicap code read from the top three lines of a diagram (rank 一 first).
char HandicapFromDiagram(const std::vector<std::string>& diagram);

}  // namespace sorvi
