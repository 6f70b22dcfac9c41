// The CSA layout of computer-shogi records (versions 2, 2.1, 2.2 and 3): "N+" / "N-"
// names, "$KEY:value" headers, the start position ("PI", "P1".."P9", "P+" / "P-"),
// moves "+7776FU" with "T" times, "%" endings and "'" comments. Several games in one
// file are separated by "/" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/converted_game.h"

namespace sorvi {

// True for a line only a CSA record has (a version line, a name, a start position or a
// move): what the layout is recognised by.
bool IsCsaLine(std::string_view line);

// The games of the file, each converted as the other layouts are. A game that cannot be
// read has `error` set (with the line it stopped at); `now` is the default start date.
std::vector<ConvertedGame> ConvertCsa(const std::vector<std::string>& lines,
                                      const std::string& now);

// The result character of a "%" ending word ("%TORYO" -> '0'); kUnknownEnding for a
// word this reader does not know.
char CsaEndingResult(std::string_view word);

}  // namespace sorvi
