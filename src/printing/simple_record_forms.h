// The two plain-text forms of a printed game record: 簡略形式１ (four moves to a line,
// then the comments) and 簡略形式２ (sente and gote moves side by side in column pairs).
// Lines are Shift-JIS without line ends; a line holding only kFormFeed starts a new page.
#pragma once

#include <string>
#include <vector>

#include "printing/record_print_input.h"

namespace sorvi {

inline constexpr char kFormFeed[] = "\f";

// The placeholder of a handicap game's missing first sente move in form 2.
extern const char kMissingFirstMove[];

// 棋戦名, the players, 対局日, 戦型 and an empty line.
std::vector<std::string> SimpleFormHeaderLines(const RecordPrintInput& input);

// Form 1: header, moves, the closing line and, in a plus database, the comments.
std::vector<std::string> SimpleForm1Lines(const RecordPrintInput& input);

// Form 2: header and the grid of move pairs as it is printed (blank lines after every
// fifth line, a page break after the 35th in a game of more than 210 moves).
std::vector<std::string> SimpleForm2Lines(const RecordPrintInput& input);

}  // namespace sorvi
