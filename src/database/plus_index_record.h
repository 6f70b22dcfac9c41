// The 256-byte detailed index record of a plus database (.ipx record n - 1 = game n).
// Text fields are Shift-JIS, NUL-padded; integers little-endian.
//
//   offset width field                     offset width field
//   0      14    sente name text           119    u8    time mode (1 = running totals)
//   14     14    gote name text            120    u16   move count
//   28     8     sente rank, bytes 1-8     122    20    record keeper
//   36     8     gote rank, bytes 1-8      142    40    remarks
//   44     20    detailed tournament       182    u8    start comment file 0..15
//   64     20    venue                     183    u8    end comment file
//   84     u16   start year                184    u16   start comment number
//   86     4×u8  start month day hour min  186    u16   end comment number
//   90     u16   end year                  188    u16   seconds of the ending action
//   92     4×u8  end month day hour min    190    2     reserved
//   96     4×u8  lunch break h m h m       192    u8    copy of tournament sub-code
//   100    4×u8  dinner break h m h m      193    1     reserved
//   104    u16   sente time limit (min)    194    u16   ChainNumber
//   106    u16   gote time limit (min)     196    8     sente rank, bytes 9-16
//   108    4     reserved                  204    8     gote rank, bytes 9-16
//   112    4×u8  copies: tournament, game  212    u16   sente rating
//                in match, handicap, open  214    u16   gote rating
//   116    2     reserved                  216    40    reserved
//   118    u8    copy of result
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "database/index_record.h"

namespace sorvi {

class TKifData;

struct PlusIndexRecord {
  std::array<char, 14> senteName{};
  std::array<char, 14> goteName{};
  std::array<char, 8> senteRank1{};
  std::array<char, 8> goteRank1{};
  std::array<char, 20> tournamentDetail{};
  std::array<char, 20> venue{};
  std::uint16_t startYear = 0;
  std::array<std::uint8_t, 4> startMonthDayHourMinute{};
  std::uint16_t endYear = 0;
  std::array<std::uint8_t, 4> endMonthDayHourMinute{};
  std::array<std::uint8_t, 4> lunchBreak{};
  std::array<std::uint8_t, 4> dinnerBreak{};
  std::uint16_t senteTimeLimit = 0;
  std::uint16_t goteTimeLimit = 0;
  std::array<std::uint8_t, 4> reserved108{};
  std::uint8_t tournament = 0;
  std::uint8_t gameInMatch = 0;
  std::uint8_t handicap = 0;
  std::uint8_t opening = 0;
  std::array<std::uint8_t, 2> reserved116{};
  std::uint8_t result = 0;
  std::uint8_t timeMode = 0;
  std::uint16_t moveCount = 0;
  std::array<char, 20> recordKeeper{};
  std::array<char, 40> remarks{};
  std::uint8_t startCommentFile = 0;
  std::uint8_t endCommentFile = 0;
  std::uint16_t startCommentNumber = 0;
  std::uint16_t endCommentNumber = 0;
  std::uint16_t endingTime = 0;
  std::array<std::uint8_t, 2> reserved190{};
  std::uint8_t subTournament = 0;
  std::uint8_t reserved193 = 0;
  std::uint16_t chainNumber = 0;
  std::array<char, 8> senteRank2{};
  std::array<char, 8> goteRank2{};
  std::uint16_t senteRating = 0;
  std::uint16_t goteRating = 0;
  std::array<std::uint8_t, 40> reserved216{};

  bool operator==(const PlusIndexRecord&) const = default;
};
static_assert(sizeof(PlusIndexRecord) == 256);

using PlusIndexBytes = std::array<std::uint8_t, 256>;

PlusIndexRecord ParsePlusIndexRecord(std::span<const std::uint8_t, 256> bytes);
PlusIndexBytes SerializePlusIndexRecord(const PlusIndexRecord& record);

// The rank or title text, joined from its two 8-byte halves.
std::string SenteRank(const PlusIndexRecord& record);
std::string GoteRank(const PlusIndexRecord& record);
void SetSenteRank(PlusIndexRecord& record, std::string_view rank);
void SetGoteRank(PlusIndexRecord& record, std::string_view rank);

// The rank words SplitRank looks for, strongest first (九段 ... 10級), Shift-JIS.
std::span<const std::string_view> RankWords();

// Splits a trailing rank or title off a name: {name before the word, trimmed; word}.
// No match (or a name that starts with the word) gives {name, ""}.
struct NameAndRank {
  std::string name;
  std::string rank;
};
NameAndRank SplitRank(std::string_view name);

// Fills the parts of `plus` that follow from the index record, the two typed names,
// the move count (< 0: leave it) and the game's ending-action time.
void ComposePlusIndexRecord(std::string_view senteName, std::string_view goteName,
                            const IndexRecord& index, int moveCount, const TKifData& game,
                            PlusIndexRecord& plus);

}  // namespace sorvi
