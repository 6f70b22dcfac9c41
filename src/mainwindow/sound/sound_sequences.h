// Spoken moves: the sound files that say a move text or a result line, in the order
// they are played. A sequence is one text of file names, each followed by ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvi {

// The move text from its side mark on (▲７六歩, △同　銀右; Shift-JIS). handicapGame
// names the sides 下手/上手 instead of 先手/後手.
std::string MoveSounds(std::string_view moveText, bool handicapGame);

// A row of the move list (number, comment mark, then the move text).
std::string MoveItemSounds(std::string_view item, bool handicapGame);

// The result line (81手まで先手勝ち); `result` is the record's result code, ' ' or '0'
// when the game has none, which reads the count as an unfinished game's.
std::string ResultSounds(std::string_view resultLine, char result);

// Every file base a sequence can name (without ".wav"), the piece click included:
// what a voice set must hold.
std::vector<std::string> SoundVocabulary();

// The piece click's file base.
inline constexpr char kClickSound[] = "volquen";

}  // namespace sorvi
