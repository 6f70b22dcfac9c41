// The player table, loaded from Ksname.dat, and the player pick list built with it.
//
// Ksname.dat, one player per 46-byte line (1-based columns):
//   1-3    number "%3d", 1..999         5      category letter A..E
//   4      space                        6      space (a used line)
//   7-26   kanji name, space-padded     27-46  kana name (half-width), space-padded
// A free number slot: number, space, category, "　" (columns 6-7) and 39 spaces.
//
// Pick-list line (69 bytes): category, kana padded to 30, kanji padded to 30, the number
// "%04d" and the 1-based line of the file "%04d".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/master_files.h"
#include "model/user_messages.h"

namespace sorvi {

inline constexpr int kPlayerTableSize = 10000;  // numbers 0..9999
inline constexpr std::size_t kPlayerNameBytes = 20;
inline constexpr std::size_t kPlayerLineBytes = 46;
inline constexpr std::size_t kShortNameBytes = 14;
inline constexpr std::size_t kPlayerNameWidth = 30;  // PlayerName's result
// "　" as bytes, so the header means the same in code compiled with UTF-8 literals.
inline constexpr std::string_view kFreeSlotMark = "\x81\x40";

struct PlayerEntry {
  std::uint16_t number = 0;
  char category = ' ';    // ' ' for an empty entry
  std::string kanji;      // as read, trailing spaces included
  std::string kana;       // as read
  std::string shortName;  // kanji without spaces, at most 14 bytes; typed names match this

  bool IsUsed() const { return category != ' '; }
};

// One line of Ksname.dat taken apart. A free slot's kanji field is 0x40 and 19 spaces
// (the trail of its "　"), its kana 20 spaces.
struct PlayerLine {
  int number = 0;
  char category = ' ';
  std::string kanji;
  std::string kana;
  bool free = false;
};

// Neither set: a blank line, skipped without a word.
struct PlayerLineParse {
  std::optional<PlayerLine> line;
  std::optional<BadLineReason> fault;
};
PlayerLineParse ParsePlayerLine(std::string_view text);

// KsOrder: the order of the pick list.
enum class PlayerOrder { kByName = 0, kByRegistration = 1 };

struct PlayerTable {
  std::vector<PlayerEntry> entries = std::vector<PlayerEntry>(kPlayerTableSize);
  std::vector<std::string> pickList;
};

// Rebuilds the table and its pick list from Ksname.dat in `datFolder`. Bad lines are
// left out and reported once; a missing or unreadable file leaves an empty table and
// shows "\r棋士名データが読めません。".
MasterLoadReport LoadPlayerTable(const std::string& datFolder, PlayerOrder order,
                                 PlayerTable& table, UserMessages& messages);
// The same over lines already read; returns the lines left out.
std::vector<BadLine> FillPlayerTable(const std::vector<std::string>& lines, PlayerOrder order,
                                     PlayerTable& table);

// "(未登録)" for 0, the kanji name, or "[#" + number + "]"; padded and cut to 30 bytes.
std::string PlayerName(const PlayerTable& table, int number);
// The first number 1..9999 whose short name equals `name`; 0 when none.
int PlayerNumberByName(const PlayerTable& table, std::string_view name);
// The 1-based row of the number in the pick list; 0 when absent.
int PlayerRow(const PlayerTable& table, int number);

// Fields of a pick-list line.
char PickLineCategory(std::string_view line);
std::string PickLineKana(std::string_view line);   // 30 bytes
std::string PickLineKanji(std::string_view line);  // 30 bytes
int PickLineNumber(std::string_view line);
int PickLineFileLine(std::string_view line);

}  // namespace sorvi
