/*
 * Builds the plain-text lines of a game: header lines from the WriterHeader's list entry and plus
 * record, the moves taken from the main window's move texts six per line, and a closing result
 * line. The end time and the start clock come from the plus record only when header.plusDatabase
 * is set.
 */
#include "interchange/game_text_writer.h"

#include "interchange/sjis_search.h"
#include "model/notation.h"
#include "model/pieces.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kMovesPerLine = 6;
constexpr std::size_t kColumnBytes = 12;
constexpr std::size_t kMoveBytes = 16;
constexpr std::size_t kMoveTextFrom = 5;  // after the number and the comment mark
constexpr std::size_t kResultBytes = 20;

// Each move's text from byte 5 on is cut to 16 bytes, then the line is padded with two-byte
// full-width blanks up to 12 bytes per column. For example, an 8-byte "▲７六歩" gets two blanks,
// while a 14-byte text in column 1 leaves column 2 starting at byte 14 and padded to 24.
std::vector<std::string> MoveLines(int moveCount, const std::vector<std::string>& moveList) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t column = 0;
  // Stops at the smaller of the move count and the number of list entries.
  for (int n = 1; n <= moveCount && static_cast<std::size_t>(n) <= moveList.size(); ++n) {
    const std::string& text = moveList[static_cast<std::size_t>(n - 1)];
    // A text of 5 bytes or less adds nothing but still takes a column.
    if (text.size() > kMoveTextFrom) {
      line += CutAtBoundary(std::string_view(text).substr(kMoveTextFrom), kMoveBytes);
    }
    ++column;
    // A longer notation pushes the following columns right.
    while (line.size() < kColumnBytes * column) line += "　";
    if (column == kMovesPerLine) {
      lines.push_back(std::move(line));
      line.clear();
      column = 0;
    }
  }
  // A last line with fewer than six moves is kept.
  if (column > 0) lines.push_back(std::move(line));
  return lines;
}

// "64手まで後手勝ち" reads "64手で後手勝ち" after "まで、".
std::string ResultText(const TKifData& game) {
  std::string text = ResultLine(game.moveCount, game.handicap, game.result);
  // Two bytes, the first character of まで, are erased, which leaves で.
  if (const std::size_t at = SjisFind(text, "まで"); at != std::string::npos) text.erase(at, 2);
  return std::string(CutAtBoundary(text, kResultBytes));
}

}  // namespace

std::vector<std::string> GameTextLines(const TKifData& game,
                                       const std::vector<std::string>& moveList,
                                       const WriterHeader& header) {
  const bool handicapGame = game.handicap != '0';
  const GameListEntry& e = header.entry;
  const PlusIndexRecord& p = header.plus;
  std::vector<std::string> lines;
  const std::array<std::uint8_t, 4>& start = p.startMonthDayHourMinute;
  lines.push_back("開始日時：" + DateWithWeekday(e.year, e.month, e.day) +
                  (header.plusDatabase ? ClockText(start[2], start[3]) : ClockText(0, 0)));
  const std::array<std::uint8_t, 4>& end = p.endMonthDayHourMinute;
  // The end line is written only when the end year, month and day are all non-zero.
  if (header.plusDatabase && p.endYear != 0 && end[0] != 0 && end[1] != 0) {
    lines.push_back("終了日時：" + DateWithWeekday(p.endYear, end[0], end[1]) +
                    ClockText(end[2], end[3]));
  }
  lines.push_back(SideWord(1, handicapGame) + "：" + TrimFullWidth(header.sente));
  lines.push_back(SideWord(2, handicapGame) + "：" + TrimFullWidth(header.gote));
  lines.push_back("棋戦：" + header.tournament);
  lines.push_back("戦型：" + header.opening);
  lines.push_back("手合割：" + HandicapName(HandicapIndexOfCode(game.handicap)));
  lines.emplace_back();
  for (std::string& line : MoveLines(game.moveCount, moveList)) lines.push_back(std::move(line));
  lines.push_back("　まで、" + ResultText(game));
  lines.emplace_back();
  return lines;
}

}  // namespace sorvi
