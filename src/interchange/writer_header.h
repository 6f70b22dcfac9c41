// What the text writers take of the game on display besides its moves, and the small
// texts they share: dates with the day of the week, times of day, the side words of
// even and handicap games. Texts are Shift-JIS.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "database/plus_index_record.h"
#include "model/game_list_entry.h"

namespace sorvi {

struct WriterHeader {
  std::string sente;  // the names, tournament and opening as the window shows them
  std::string gote;
  std::string tournament;
  std::string opening;
  GameListEntry entry;   // date and result code
  PlusIndexRecord plus;  // zeros in a plain database
  bool plusDatabase = false;
};

// The text of stored comment (file, number); empty when there is none.
using CommentLookup = std::function<std::string(int file, int number)>;

// "2024/01/05(金)"; "(　)" in place of the day name for a date that does not exist.
std::string DateWithWeekday(int year, int month, int day);
// " hh:mm:00".
std::string ClockText(int hour, int minute);

// "先手" / "後手" in an even game, "下手" / "上手" in a handicap game.
std::string SideWord(int side, bool handicapGame);

}  // namespace sorvi
