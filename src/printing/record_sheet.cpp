// The record sheet's game data: header texts, move cells, times and the final thinking
// time, page by page.
#include "printing/record_sheet.h"

#include <array>
#include <cstdio>

#include "model/era_date.h"
#include "model/kif_data.h"
#include "model/pieces.h"
#include "model/text_helpers.h"
#include "printing/record_sheet_parts.h"

namespace sorvi {

namespace {

// In "001  ▲７六歩", bytes 0–6 are "001  ▲", so the 14 bytes from offset 7 trim to "７六歩".
constexpr std::size_t kNotationFrom = 7;  // characters 8–21 of a move line
constexpr std::size_t kNotationBytes = 14;

std::string Printf(const char* format, int value) {
  char buffer[16];
  // snprintf truncates rather than overflows; "%3d" and "%2d" of the values used here fit in 16
  // bytes.
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Negative values and kUnknownTime and above mean no time was recorded.
bool Recorded(int seconds) { return seconds >= 0 && seconds < kUnknownTime; }

// The final thinking time, when it earns a cell of its own.
bool HasFinalTimeCell(const RecordPrintInput& input) {
  const int seconds = input.plus.endingTime;
  // Only a plus database's recorded final time of at least one minute takes a cell of its own.
  return input.plusDatabase && Recorded(seconds) && seconds >= 60;
}

int HandicapOffset(const RecordPrintInput& input) { return input.handicapGame ? 1 : 0; }

// 1 or 2 for move n (n = moves + 1: the side to move at the end).
int SideOfMove(const RecordPrintInput& input, int n) {
  // Without a handicap, move 1 is side 1. With a handicap, move 1 gives (1+1)%2 = 0 and so side 2.
  // For 3 moves without a handicap, n = 4 gives side 2, the side to move at the end.
  return (n + HandicapOffset(input)) % 2 == 1 ? 1 : 2;
}

std::string Notation(const std::string& line) {
  // A line too short to reach the notation gives an empty notation.
  if (line.size() <= kNotationFrom) return {};
  return Trim(std::string_view(line).substr(kNotationFrom, kNotationBytes));
}

// 10 bytes at 10 points, 12 at 9 points 0.2 U to the left, 14 at 8 points 0.4 U left.
void AddNotation(SheetPage& page, const SheetCell& cell, std::string notation) {
  int points = 12;
  int shift = 0;
  // Sizes not listed keep 12 points and no shift, so "７六歩" (6 bytes) prints at 12 points.
  switch (notation.size()) {
    case 10:
      points = 10;
      break;
    case 12:
      points = 9;
      shift = 20;
      break;
    case 14:
      points = 8;
      shift = 40;
      break;
    default:
      break;
  }
  // For column 1, row 3 and a 12-byte notation: x = 60 + 1200 − 20 = 1240, y = 930 + 300 = 1230.
  AddSheetText(page, 60 + 1200 * cell.column - shift, 930 + 100 * cell.row, std::move(notation),
               points);
}

// A time part: the move's minutes above and the side's running total below; with
// single-time records (running totals kept per move) only the stored minutes, below.
void AddTime(SheetPage& page, const SheetCell& cell, int minutes, int total, bool singleTimes) {
  // The move's minutes go 46 units above the total's line: 906 against 952 within the row.
  if (!singleTimes) {
    AddSheetText(page, 820 + 1200 * cell.column, 906 + 100 * cell.row, Printf("%3d", minutes), 9);
  }
  AddSheetText(page, 990 + 1200 * cell.column, 952 + 100 * cell.row,
               Printf("%3d", singleTimes ? minutes : total), 9);
}

void AddRank(SheetPage& page, const std::array<char, 8>& first, const std::array<char, 8>& second,
             int rowShift) {
  const std::string one = BufferToText(first);
  const std::string two = BufferToText(second);
  const std::string rank = one + two;
  if (rank.empty()) return;
  // For example "八段" (4 bytes) prints at x 420 in 10 points. Texts over 8 bytes print the two
  // buffers on separate lines at 8 points. The rowShift of 200 moves gote's rank down.
  if (rank.size() <= 4) {
    AddSheetText(page, 420, 130 + rowShift, rank, 10);
  } else if (rank.size() <= 6) {
    AddSheetText(page, 340, 130 + rowShift, rank, 10);
  } else if (rank.size() <= 8) {
    AddSheetText(page, 340, 130 + rowShift, rank, 8);
  } else {
    AddSheetText(page, 340, 110 + rowShift, one, 8);
    AddSheetText(page, 340, 150 + rowShift, two, 8);
  }
}

void AddDate(SheetPage& page, int y, const SheetDate& date) {
  AddSheetText(page, 5220, y, date.era, 10);
  AddSheetText(page, 5700, y, date.month, 10);
  AddSheetText(page, 6080, y, date.day, 10);
  if (!date.hour.empty()) {
    AddSheetText(page, 6470, y, date.hour, 10);
    AddSheetText(page, 6850, y, date.minute, 10);
  }
}

void AddBreak(SheetPage& page, int y, const std::array<std::uint8_t, 4>& times) {
  // Each pair prints only when at least one of its two values is nonzero; the first pair goes to x
  // 5320/5700, the second to 6470/6850.
  if (times[0] != 0 || times[1] != 0) {
    AddSheetText(page, 5320, y, Printf("%2d", times[0]), 10);
    AddSheetText(page, 5700, y, Printf("%2d", times[1]), 10);
  }
  if (times[2] != 0 || times[3] != 0) {
    AddSheetText(page, 6470, y, Printf("%2d", times[2]), 10);
    AddSheetText(page, 6850, y, Printf("%2d", times[3]), 10);
  }
}

void AddHeaderData(SheetPage& page, const RecordPrintInput& input) {
  const PlusIndexRecord& p = input.plus;
  if (input.plusDatabase) {
    AddRank(page, p.senteRank1, p.senteRank2, 0);
    AddRank(page, p.goteRank1, p.goteRank2, 200);
  }
  AddSheetText(page, 1200, 90, TrimFullWidth(input.senteName), 15);
  AddSheetText(page, 1200, 290, TrimFullWidth(input.goteName), 15);
  const std::string detail = input.plusDatabase ? TrimFullWidth(BufferToText(p.tournamentDetail))
                                                : std::string();
  // The plus record's tournament detail wins whenever it is not blank.
  AddSheetText(page, 3100, 50, detail.empty() ? TrimFullWidth(input.tournament) : detail, 12);
  if (input.gameNumber != "00" && !input.gameNumber.empty()) {
    // "00" means no number. atoi drops the leading zero, so "05" prints "第5局".
    const int number = std::atoi(input.gameNumber.c_str());
    AddSheetText(page, 3100, 180, "第" + std::to_string(number) + "局", 12);
  }
  if (input.plusDatabase) {
    AddSheetText(page, 3270, 310, TrimFullWidth(BufferToText(p.venue)), 11);
    AddSheetText(page, 5450, 730, TrimFullWidth(BufferToText(p.recordKeeper)), 11);
    const SheetRemarks remarks = SplitSheetRemarks(BufferToText(p.remarks));
    // SplitSheetRemarks already gives x in kSheetSub units, so these texts are pushed directly
    // with y scaled the same way.
    page.texts.push_back({{remarks.x, 450 * kSheetSub / 100}, 12, remarks.first});
    page.texts.push_back({{remarks.x, 550 * kSheetSub / 100}, 12, remarks.second});
  }
  AddSheetText(page, 5600, 425, std::to_string(input.MoveCount()), 12);
  AddSheetText(page, 950, 430, HandicapName(input.handicapIndex), 11);
  AddSheetText(page, 6200, 426, SheetWinnerText(input.closingLine), 10);
  const std::string opening = TrimFullWidth(input.openingName);
  // This opening name is the placeholder for none, so it is not printed.
  if (opening != "指定なし") AddSheetText(page, 5550, 576, opening, 10);

  const bool plus = input.plusDatabase;
  const auto& start = p.startMonthDayHourMinute;
  const auto& end = p.endMonthDayHourMinute;
  // A year of 0 in the plus record means it has no date of its own, and the game's date is used.
  // Hour and minute come from the plus record in any plus database, otherwise 0.
  const bool ownStart = plus && p.startYear != 0;
  const bool ownEnd = plus && p.endYear != 0;
  AddDate(page, 31,
          MakeSheetDate(ownStart ? p.startYear : input.year, ownStart ? start[0] : input.month,
                        ownStart ? start[1] : input.day, plus ? start[2] : 0, plus ? start[3] : 0,
                        input.warekiDisp));
  AddDate(page, 131,
          MakeSheetDate(ownEnd ? p.endYear : input.year, ownEnd ? end[0] : input.month,
                        ownEnd ? end[1] : input.day, plus ? end[2] : 0, plus ? end[3] : 0,
                        input.warekiDisp));
  if (plus) {
    AddBreak(page, 231, p.lunchBreak);
    AddBreak(page, 331, p.dinnerBreak);
    const int allowance = p.senteTimeLimit;
    // A whole number of hours prints as hours: 360 gives "6", matching FormChoices' hoursLabel.
    // Otherwise 90 prints "90" followed by "分". Zero or less prints nothing.
    if (allowance > 0 && allowance % 60 == 0) {
      AddSheetText(page, 1300, 525, std::to_string(allowance / 60), 12);
    } else if (allowance > 0) {
      AddSheetText(page, 1350, 525, std::to_string(allowance), 12);
      AddSheetText(page, 1700, 530, "分", 10);
    }
  }
}

// The two sides' consumed minutes, the final thinking time counted for the side to move.
std::array<int, 3> ConsumedMinutes(const RecordPrintInput& input) {
  // Index 0 stays unused so that sides 1 and 2 index directly.
  std::array<int, 3> totals{};
  const int moves = input.MoveCount();
  for (int n = 1; n <= moves && n <= static_cast<int>(input.moveSeconds.size()); ++n) {
    const int seconds = input.moveSeconds[static_cast<std::size_t>(n - 1)];
    // Each move is cut to whole minutes before summing, so a 59-second move adds nothing.
    if (Recorded(seconds)) totals[static_cast<std::size_t>(SideOfMove(input, n))] += seconds / 60;
  }
  if (Recorded(input.plus.endingTime)) {
    // The ending time counts for the side to move after the last move.
    totals[static_cast<std::size_t>(SideOfMove(input, moves + 1))] += input.plus.endingTime / 60;
  }
  return totals;
}

void AddConsumedTotals(SheetPage& page, const RecordPrintInput& input) {
  const std::array<int, 3> totals = ConsumedMinutes(input);
  // When both totals are zero the cells stay blank.
  if (totals[1] == 0 && totals[2] == 0) return;
  for (int side = 1; side <= 2; ++side) {
    const int y = side == 1 ? 627 : 727;
    const int minutes = totals[static_cast<std::size_t>(side)];
    // 125 minutes prints " 2" hours and " 5" minutes.
    AddSheetText(page, 1040, y, Printf("%2d", minutes / 60), 11);
    AddSheetText(page, 1570, y, Printf("%2d", minutes % 60), 11);
  }
}

SheetFormChoices FormChoices(const RecordPrintInput& input, bool withData) {
  SheetFormChoices choices;
  choices.emptySheet = !withData;
  if (!withData) return choices;
  choices.handicapGame = input.handicapGame;
  if (input.plusDatabase) {
    const PlusIndexRecord& p = input.plus;
    // This label choice must agree with the allowance printing in AddHeaderData.
    choices.hoursLabel = p.senteTimeLimit % 60 == 0;
    choices.senteWithoutRank = SenteRank(p).empty();
    choices.goteWithoutRank = GoteRank(p).empty();
  }
  return choices;
}

}  // namespace

int RecordSheetPageCount(const RecordPrintInput& input) {
  const int moves = input.MoveCount();
  // A game with no moves still gets one page for its header.
  if (moves == 0) return 1;
  // The handicap's crossed-out cell and the final time cell each take a slot; the sum is divided
  // by kSheetCells and rounded up.
  const int used = moves + HandicapOffset(input) + (HasFinalTimeCell(input) ? 1 : 0);
  return (used + kSheetCells - 1) / kSheetCells;
}

SheetCell RecordSheetCell(int k) {
  // k is 1-based. k=1 gives {0,0}, k=2 gives {1,0}, k=3 gives {0,1} and k=51 gives {2,0}.
  // Consecutive cells alternate between two neighbouring columns, and every 50 cells move to the
  // next pair.
  return {2 * ((k - 1) / 50) + (k - 1) % 2, (k - 1) % 50 / 2};
}

std::string SheetWinnerText(const std::string& closingLine) {
  std::size_t at = std::string::npos;
  for (const char* word : {"まで", "以下"}) {
    // Walk by characters: a trail byte must not start a match.
    for (std::size_t i = 0; i < closingLine.size();
         i += IsLeadByte(static_cast<unsigned char>(closingLine[i])) ? 2 : 1) {
      // "以下" is only looked for when "まで" is absent. Each word is two double-byte characters, so
      // the match is 4 bytes and at points just past it.
      if (closingLine.compare(i, 4, word) == 0) {
        at = i + 4;
        break;
      }
    }
    if (at != std::string::npos) break;
  }
  if (at == std::string::npos) return {};
  // The next 6 bytes hold the winner. "まで先手勝ち" gives "先手勝", which becomes "先手 勝" below.
  std::string winner = closingLine.substr(at, 6);
  for (std::size_t i = 0; i + 1 < winner.size();
       i += IsLeadByte(static_cast<unsigned char>(winner[i])) ? 2 : 1) {
    if (winner.compare(i, 2, "勝") == 0) {
      winner.insert(i, " ");
      break;
    }
  }
  return winner;
}

SheetRemarks SplitSheetRemarks(const std::string& remarks) {
  constexpr std::size_t kLine = 20;
  SheetRemarks out;
  out.x = 2500 * kSheetSub / 100;
  std::size_t cut = kLine;
  // When byte 20 would split a double-byte character, the line takes 21 bytes and starts 100 units
  // further left.
  if (remarks.size() > kLine && !EndsOnCharBoundary(remarks, kLine)) {
    cut = kLine + 1;
    out.x = 2400 * kSheetSub / 100;
  }
  out.first = remarks.substr(0, std::min(cut, remarks.size()));
  if (remarks.size() > cut) out.second = remarks.substr(cut);
  return out;
}

SheetDate MakeSheetDate(int year, int month, int day, int hour, int minute, bool warekiDisp) {
  SheetDate date;
  if (year == 0) return date;  // no date at all: the cells stay empty
  // Gives the era initial and era year when EraOfStoredDate finds an era, otherwise the plain
  // year.
  if (const std::optional<EraYear> era = EraOfStoredDate(year, month, day, warekiDisp)) {
    date.era = era->initial + Printf("%2d", era->year);
  } else {
    date.era = std::to_string(year);
  }
  date.month = Printf("%2d", month);
  date.day = Printf("%2d", day);
  // Hour and minute print whenever either the hour or the month is nonzero, so 0:00 on a known
  // month prints " 0" and " 0".
  if (hour != 0 || month != 0) {
    date.hour = Printf("%2d", hour);
    date.minute = Printf("%2d", minute);
  }
  return date;
}

std::vector<SheetPage> LayOutRecordSheet(const RecordPrintInput& input, bool withData) {
  const SheetFormChoices choices = FormChoices(input, withData);
  // A blank sheet is always a single page.
  const int pageCount = withData ? RecordSheetPageCount(input) : 1;
  std::vector<SheetPage> pages(static_cast<std::size_t>(pageCount));
  for (SheetPage& page : pages) {
    AddSheetForm(page, choices);
    // Every page repeats the form and the header.
    if (withData) AddHeaderData(page, input);
  }
  if (!withData) return pages;

  SheetPage& first = pages.front();
  if (input.handicapGame) {
    // The first sente cell holds no move: it is crossed out.
    first.lines.push_back({{0, 10 * kSheetSub}, {8 * kSheetSub, 9 * kSheetSub}, 2, 0});
  }
  const bool singleTimes = input.plus.timeMode == 1;
  // The consumed totals go on the first page only, and only when each move's minutes are shown
  // above a running total.
  if (input.plusDatabase && !singleTimes) AddConsumedTotals(first, input);

  std::array<int, 3> running{};
  const int moves = input.MoveCount();
  const int offset = HandicapOffset(input);
  for (int n = 1; n <= moves; ++n) {
    // Slot is 0-based and shifted past the handicap's crossed-out cell. The page is the slot
    // divided by kSheetCells, and the cell within the page is 1-based.
    const int slot = n - 1 + offset;
    SheetPage& page = pages[static_cast<std::size_t>(slot / kSheetCells)];
    const SheetCell cell = RecordSheetCell(slot % kSheetCells + 1);
    AddNotation(page, cell, Notation(input.moveLines[static_cast<std::size_t>(n - 1)]));
    // Times need a plus database and a stored time for the move.
    if (!input.plusDatabase || n > static_cast<int>(input.moveSeconds.size())) continue;
    const int seconds = input.moveSeconds[static_cast<std::size_t>(n - 1)];
    if (!Recorded(seconds)) continue;
    int& total = running[static_cast<std::size_t>(SideOfMove(input, n))];
    total += seconds / 60;
    // Sub-minute moves still add their 0 to the running total, but they print nothing.
    if (seconds >= 60) AddTime(page, cell, seconds / 60, total, singleTimes);
  }
  if (HasFinalTimeCell(input)) {
    // The final time takes the slot after the last move. A line is drawn across its cell, and the
    // time is added to the mover's running total.
    const int slot = moves + offset;
    SheetPage& page = pages[static_cast<std::size_t>(slot / kSheetCells)];
    const SheetCell cell = RecordSheetCell(slot % kSheetCells + 1);
    const int x = 1200 * cell.column;
    const int y = 950 + 100 * cell.row;
    // These coordinates are scaled by kSheetSub / 100, like the remarks, because lines are pushed
    // without AddSheetText.
    page.lines.push_back({{(x + 130) * kSheetSub / 100, y * kSheetSub / 100},
                          {(x + 600) * kSheetSub / 100, y * kSheetSub / 100}, 5, 0});
    const int minutes = input.plus.endingTime / 60;
    const int total = running[static_cast<std::size_t>(SideOfMove(input, moves + 1))] + minutes;
    AddTime(page, cell, minutes, total, singleTimes);
  }
  return pages;
}

}  // namespace sorvi
