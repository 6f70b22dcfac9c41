/*
 * Turns Shift-JIS move and result texts into English by substituting table words in table order,
 * each at its first occurrence only, using the shared helper ReplaceFirst. WebResultWord
 * separately maps a one-character result code to the Japanese word a record page prints after the
 * last move.
 */
#include "interchange/english_moves.h"

#include <array>
#include <utility>

#include "interchange/sjis_search.h"

namespace sorvi {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Order matters: 成銀 before 銀, 不成 before 成, "同　" before 同.
constexpr std::array<Pair, 47> kMoveWords = {{
    {"▲", "B:"},          {"△", "W:"},     {"玉", "Gyoku "},     {"王", "Gyoku "},
    {"飛", "Hi "},        {"龍", "Ryu "},  {"竜", "Ryu "},       {"角", "Kaku "},
    {"馬", "Uma "},       {"金", "Kin "},  {"成銀", "NariGin "}, {"銀", "Gin "},
    {"成桂", "NariKei "}, {"桂", "Kei "},  {"成香", "NariKyo "}, {"香", "Kyo "},
    {"歩", "Fu "},        {"と", "To "},   {"不成", "Narazu "},  {"成", "Naru "},
    {"打", "Utsu "},      {"寄", "Yoru "}, {"上", "Agaru "},     {"引", "Hiku "},
    {"直", "Sugu "},      {"右", "Migi "}, {"左", "Hidari "},    {"同　", "Dou "},
    {"同", "Dou "},       {"１", "1-"},    {"２", "2-"},         {"３", "3-"},
    {"４", "4-"},         {"５", "5-"},    {"６", "6-"},         {"７", "7-"},
    {"８", "8-"},         {"９", "9-"},    {"一", "1 "},         {"二", "2 "},
    {"三", "3 "},         {"四", "4 "},    {"五", "5 "},         {"六", "6 "},
    {"七", "7 "},         {"八", "8 "},    {"九", "9 "},
}};

// Applied in this order. Only whether the first entry, 手まで, matched decides the leading "at ". For
// example, "87手まで先手勝ち" becomes "87moves, 先手勝ち", then "87moves, Black 勝ち", then "87moves, Black
// won. ".
constexpr std::array<Pair, 5> kResultWords = {{
    {"手まで", "moves, "},
    {"先手", "Black "},
    {"後手", "White "},
    {"勝ち", "won. "},
    {"投了", "resignation"},
}};

// Each successful replacement cuts the text after the match to 20 bytes with CutAtBoundary, so a
// long tail shrinks again at every match. The inserted English word itself is never cut.
constexpr std::size_t kRestBytes = 20;

// Replaces the first occurrence of the pair's text; false when there is none.
bool ReplaceFirst(std::string& text, const Pair& pair) {
  const std::size_t at = SjisFind(text, pair.first);
  if (at == std::string::npos) return false;
  const std::string_view rest = std::string_view(text).substr(at + pair.first.size());
  text =
      text.substr(0, at) + std::string(pair.second) + std::string(CutAtBoundary(rest, kRestBytes));
  return true;
}

}  // namespace

std::string EnglishMoveText(std::string_view japanese) {
  std::string text(japanese);
  // Each entry is tried once, so a word that appears twice is translated only the first time.
  // Tracing "７六歩": 歩 comes first in the table and gives "７六Fu ", then ７ gives "7-六Fu ", then 六
  // gives "7-6 Fu ".
  for (const Pair& pair : kMoveWords) ReplaceFirst(text, pair);
  return text;
}

std::string EnglishResultText(std::string_view japanese) {
  std::string text(japanese);
  bool moves = false;
  for (std::size_t i = 0; i < kResultWords.size(); ++i) {
    const bool replaced = ReplaceFirst(text, kResultWords[i]);
    if (i == 0) moves = replaced;
  }
  return moves ? "at " + text : text;
}

// Codes 1 and 2 share a word, and so do 5 and 6. Code '0' and any unlisted character fall to まで.
std::string WebResultWord(char result) {
  switch (result) {
    case '1':
    case '2':
      return "投了";
    case '3':
      return "千日手";
    case '4':
      return "持将棋";
    case '5':
    case '6':
      return "以下投了";
    case '7':
      return "以下千日手";
    case '8':
      return "以下持将棋";
    default:
      return "まで";
  }
}

}  // namespace sorvi
