// The text of one game list row and the title line above the rows. Every text is
// Shift-JIS of fixed width:
//
//   " " sente(W) gote(W) tournament(12) " " game"%2d" " " date(12 or 10) " "
//   result(10) moves"%3d" "　" opening(12) " " info
//
// W is 12 on screen and in the printed list, 14 in Ichiran.txt. Cuts never end in
// half a double-byte character: the field is cut one byte shorter and padded.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "database/plus_index_record.h"
#include "model/game_list_entry.h"

namespace sorvi {

inline constexpr std::size_t kScreenPlayerWidth = 12;
inline constexpr std::size_t kFilePlayerWidth = 14;

// What the info column shows.
enum class InfoMode {
  kHandicapOrMove,  // the handicap, or the move from the found position of a position search
  kRating,          // both ratings (plus databases)
  kHandicap,        // the handicap even for a position search (Ichiran.txt)
};

// The list's display switches.
struct ListColumnModes {
  bool westernDates = true;       // [Form] DateType
  bool resultWords = true;        // [Form] WinType: 先手勝ち rather than ▲勝ち
  bool tournamentDetail = false;  // the detail name instead of the tournament name
  bool warekiDisp = false;        // [Shogi] WarekiDisp: unknown month or day still in era style
  InfoMode info = InfoMode::kHandicapOrMove;
};

// What a row needs beyond the entry, read from the game's files.
struct RowFacts {
  int moveCount = 0;
  PlusIndexRecord plus;   // plus databases: stored names for player 0, the ratings
  std::string foundMove;  // the move played from the found position, "終局" at the end
};

// "  YYYY/MM/DD" (western, or a month or day of 0) or "gggee/MM/DD" (era).
std::string DateColumn(const GameListEntry& entry, bool western, bool warekiDisp);
// 10 bytes.
std::string ResultColumn(const GameListEntry& entry, bool words);
std::string InfoColumn(const GameListEntry& entry, const RowFacts& facts, InfoMode mode);
// "手合い", "指し手" (an entry with a matched ply) or "ﾚｰﾃｨﾝｸﾞ".
std::string InfoTitle(const GameListEntry& entry, InfoMode mode);

// The player's name cut and padded to `width`: from the table, or in a plus database
// for player 0 the name stored in the game's record ("(未登録)" when empty).
std::string PlayerColumn(const MasterTables& masters, DatabaseKind kind, int number,
                         const std::array<char, 14>& storedName, std::size_t width);

std::string ListRowText(const GameListEntry& entry, const RowFacts& facts,
                        const MasterTables& masters, DatabaseKind kind,
                        const ListColumnModes& modes, std::size_t playerWidth);

// The column title line with the info section's title in place of "情報１".
std::string ListTitleLine(const std::string& infoTitle);
// The same with the player titles two bytes wider, for W = 14.
std::string WideListTitleLine(const std::string& infoTitle);

}  // namespace sorvi
