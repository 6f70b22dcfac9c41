// What a text-record layout reader hands on: the converted tagged lines of one game
// (KifCvBox2), the header values read (ReaderHeader), and the times and comments of
// the game's move entries, which the builder puts on the game record afterwards.
//
// Converted lines, each starting with a tag:
//   "##" first and last line of a game     "I:" handicap code (only when not '0')
//   "#:" title                             "C:" result character (only when read)
//   "S:" / "G:" sente / gote name text     "K:" MoveCodes, five characters each
//   "N:" / "U:" start / end date-time      "  " or "　" continuation of a "K:" line
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sorvi {

enum class TextRecordFormat {
  kUnknown = 0,
  kKif = 1,
  kKi2 = 2,
  kMorita = 3,
  kTodai = 4,
  kTagged = 5,
  kCsa = 6
};

inline constexpr char kNoResult = ' ';
inline constexpr char kErrorResult = '*';
// Result characters beyond the classic ones ('0' the last mover won, '9' the last mover
// lost by a foul, '1' 千日手, '2' 持将棋, '3' 詰み): words of newer records that name
// the winner differently.
inline constexpr char kSideToMoveWins = 'W';  // 反則勝ち, 入玉勝ち, 不戦勝
inline constexpr char kSide1Wins = 'S';       // a KI2 result line naming 先手/下手
inline constexpr char kSide2Wins = 'G';       // ... naming 後手/上手
// An ending word no table knows: the main line ends there, the result stays open.
inline constexpr char kUnknownEnding = '?';
inline constexpr std::size_t kMaxCommentBytes = 256;
inline constexpr char kEndDateUnset[] = "0000-00-00 00:00:00";

struct ReaderHeader {
  std::string sente;  // a name read with a rating starts with '"'
  std::string gote;
  std::uint16_t senteRating = 0;
  std::uint16_t goteRating = 0;
  char handicap = '0';
  char result = kNoResult;
  std::string title = "Title";
  std::string tournament;
  std::string subTournament;
  std::string opening;
  std::string start;  // "yyyy-mm-dd hh:mm:ss"
  std::string end = kEndDateUnset;
  std::string venue;
  std::string recordKeeper;
  std::string remarks;
  // Digit texts; both sides get the same limit.
  std::string limitHours;
  std::string limitMinutes;
  // Two-character texts: lunch start h m, lunch end h m, dinner start h m, end h m.
  std::array<std::string, 8> breaks;
};

struct ConvertedGame {
  std::vector<std::string> lines;  // KifCvBox2
  ReaderHeader header;
  // Move entry (0 = start position, n = move n, count + 1 = end of game) -> value.
  std::map<int, std::string> comments;
  std::map<int, std::uint16_t> times;
  std::string error;  // a KI2 / Morita move error; nothing is stored when set
};

// Resets the header for a new game; `now` is the current "yyyy-mm-dd hh:mm:ss".
inline void ResetReaderHeader(ReaderHeader& header, const std::string& now) {
  header = ReaderHeader{};
  header.start = now;
}

}  // namespace sorvi
