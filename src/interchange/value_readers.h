// Header values shared by every text layout: handicap names, player fields, dates,
// time limits, breaks and tournament names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "interchange/converted_game.h"

namespace sorvi {

// The handicap code character named in the value of a "手合割：" line (the whole value).
char HandicapFromName(std::string_view value);
// '0'..'9' -> 0..9, 'X' 10, 'Y' 11, 'Z' 12, 'A' 13, 'B' 14 (either case); else 0.
int HandicapIndexOf(char code);

struct PlayerField {
  std::string name;  // starts with '"' when a rating was read
  std::optional<std::uint16_t> rating;
};
// The 30-byte value after "先手：" and its kin; ",R:" introduces a server rating.
PlayerField ParsePlayerField(std::string_view value);

// A date value ("1999/07/15(木) 19:07:12", "98/4/5 10:3") as "yyyy-mm-dd hh:mm:ss";
// anything it cannot read becomes "0000-00-00 00:00:00".
std::string NormalizeDateTime(std::string_view value);

// The local date and time as "yyyy-mm-dd hh:mm:ss".
std::string CurrentDateTimeText();

// The value of a "持時間：" line: "各5時間" sets both limits; separate limits per side
// ("先手3時間 後手2時間") are ignored.
void ReadTimeLimit(std::string_view value, ReaderHeader& header);
// A "昼食休憩：12:00～12:40" line (lunch) or its dinner form, into the header's breaks.
void ReadBreakLine(std::string_view line, bool dinner, ReaderHeader& header);
// The "棋戦：" value: name, and the sub-name after "/" or "／".
void ReadTournament(std::string_view value, ReaderHeader& header);

// Offset just after the " (" that opens a move's time field ("( 0:16/00:00:16)",
// "( 0:01:30)"): the first " (" followed by a number and ":". npos when there is none.
std::size_t FindTimeField(std::string_view line);
// Minutes and seconds of a KIF time field "( 0:16/00:00:16)".
std::uint16_t ReadMinutesSeconds(std::string_view text);
// Hours, minutes and seconds of a Morita time field " ( 0:01:30)".
std::uint16_t ReadHoursMinutesSeconds(std::string_view text);

// A decimal number made only of ASCII digits (after trimming); nullopt otherwise.
std::optional<long> ParseNumber(std::string_view text);

}  // namespace sorvi
