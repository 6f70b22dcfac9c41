// The English forms of move texts and result lines that the web output writes beside the
// Japanese ones, and the short result word of the record pages. Texts are Shift-JIS.
#pragma once

#include <string>
#include <string_view>

namespace sorvi {

// "７六歩" → "7-6 Fu ", "同　銀" → "Dou Gin ": each word of a fixed table replaced at
// its first occurrence, the rest after it cut to 20 bytes.
std::string EnglishMoveText(std::string_view japanese);

// "87手まで先手勝ち" → "at 87moves, Black won. ".
std::string EnglishResultText(std::string_view japanese);

// The word a record page writes after the last move for result code `result`
// ('0'..'8'; anything else as '0').
std::string WebResultWord(char result);

}  // namespace sorvi
