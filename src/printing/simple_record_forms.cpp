/*
 * Builds the two plain-text record forms as vectors of Shift-JIS lines. SimpleFormHeaderLines
 * gives the six header lines both forms start with. Form 1 cuts fixed byte ranges out of each
 * stored move line and writes four moves to a line, then the closing line and, in a plus database,
 * the comments. Form 2 first fills a grid of slots through a placement lambda and writes the
 * closing line under the last move. It then puts the header in front and adds the blank lines and
 * the page break.
 */
#include "printing/simple_record_forms.h"

#include <cstdio>
#include <cstdlib>

#include "model/era_date.h"
#include "model/text_helpers.h"

namespace sorvi {

// Starts with its own ASCII space because it is placed with `separated` false, so place() adds no
// separator before it.
const char kMissingFirstMove[] = " －－－　　　　";

namespace {

// Zero-based byte offsets into a stored move line: form 1 takes 16 bytes from offset 5, form 2
// takes 14 bytes from offset 7.
constexpr std::size_t kSideAndNotationFrom = 5;  // characters 6–21: side mark and notation
constexpr std::size_t kSideAndNotationBytes = 16;
constexpr std::size_t kNotationFrom = 7;  // characters 8–21: the notation alone
constexpr std::size_t kNotationBytes = 14;
constexpr std::size_t kSlotBytes = 14;

// A line no longer than `from` gives an empty string, and substr stops at the line's end, so short
// lines never throw.
std::string Part(const std::string& line, std::size_t from, std::size_t bytes) {
  return line.size() > from ? line.substr(from, bytes) : std::string();
}

// The 16-byte buffer is ample for the "%3d:" and "%4d:" move numbers; snprintf would truncate
// anything longer.
std::string Printf(const char* format, int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Returns dateText unchanged for western dates, an empty text, an unknown era or a text under 4
// bytes. Otherwise the first four bytes are replaced by the era name and year.
std::string DateText(const RecordPrintInput& input) {
  if (input.westernDates || input.dateText.empty()) return input.dateText;
  const std::optional<EraYear> era =
      EraOfStoredDate(input.year, input.month, input.day, input.warekiDisp);
  if (!era || input.dateText.size() < 4) return input.dateText;
  return EraNameAndYear(*era) + input.dateText.substr(4);
}

// A comment's lines: the first after its prefix, the others after five spaces.
void AddComment(const std::string& comment, const std::string& prefix,
                std::vector<std::string>& lines) {
  // Lines break at CR, LF or a CRLF pair, and a CRLF counts as one break. For "a\r\nb" the result
  // is prefix+"a" and "     b". A trailing break ends the loop without an empty line, but "\n\n"
  // inside gives an empty continuation line.
  if (comment.empty()) return;
  std::size_t from = 0;
  bool first = true;
  while (from < comment.size()) {
    std::size_t end = comment.find_first_of("\r\n", from);
    if (end == std::string::npos) end = comment.size();
    lines.push_back((first ? prefix : std::string(5, ' ')) + comment.substr(from, end - from));
    first = false;
    from = end;
    if (comment.compare(from, 2, "\r\n") == 0) {
      from += 2;
    } else if (from < comment.size()) {
      ++from;
    }
  }
}

// An index past the stored comments gives an empty string, which AddComment skips, so every move
// number can be asked for.
std::string CommentAt(const RecordPrintInput& input, int index) {
  return index < static_cast<int>(input.comments.size())
             ? input.comments[static_cast<std::size_t>(index)]
             : std::string();
}

// A form-2 slot: the notation padded with full-width spaces to 14 bytes.
std::string SlotText(const std::string& moveLine) {
  // Full-width spaces take two bytes, and a single ASCII space fills an odd last byte. A 9-byte
  // notation becomes 9+2+2 = 13 bytes, then 14.
  std::string text = Part(moveLine, kNotationFrom, kNotationBytes);
  while (text.size() + 2 <= kSlotBytes) text += "　";
  if (text.size() < kSlotBytes) text += ' ';
  return text;
}

}  // namespace

std::vector<std::string> SimpleFormHeaderLines(const RecordPrintInput& input) {
  std::vector<std::string> lines;
  std::string tournament = " 棋戦名：" + TrimFullWidth(input.tournament);
  // An empty or "00" game number is left out. atoi drops leading zeros, so "03" prints as "第3局".
  if (!input.gameNumber.empty() && input.gameNumber != "00") {
    tournament += " 第" + std::to_string(std::atoi(input.gameNumber.c_str())) + "局";
  }
  lines.push_back(tournament);
  lines.push_back((input.handicapGame ? " 下　手：" : " 先　手：") + input.senteName);
  lines.push_back((input.handicapGame ? " 上　手：" : " 後　手：") + input.goteName);
  lines.push_back(" 対局日：" + DateText(input));
  lines.push_back(" 戦　型：" + input.openingName);
  lines.emplace_back();
  return lines;
}

std::vector<std::string> SimpleForm1Lines(const RecordPrintInput& input) {
  std::vector<std::string> lines = SimpleFormHeaderLines(input);
  const int moves = input.MoveCount();
  // Four moves to a line, each "%3d:" plus its side and notation. A line starting at move 201, 401
  // and so on is preceded by a form feed and seven empty lines, because (n-1)%200 is 0 only there.
  for (int n = 1; n <= moves; n += 4) {
    if (n > 1 && (n - 1) % 200 == 0) {
      lines.emplace_back(kFormFeed);
      lines.insert(lines.end(), 7, std::string());
    }
    std::string line;
    for (int m = n; m < n + 4 && m <= moves; ++m) {
      std::string move = Part(input.moveLines[static_cast<std::size_t>(m - 1)],
                              kSideAndNotationFrom, kSideAndNotationBytes);
      // Parts shorter than 14 bytes are padded with ASCII spaces; full 16-byte parts pass through
      // unchanged.
      if (move.size() < kSlotBytes) move.append(kSlotBytes - move.size(), ' ');
      line += Printf("%3d:", m) + move;
    }
    lines.push_back(line);
  }
  lines.emplace_back();
  lines.push_back(input.closingLine);
  lines.emplace_back();
  // Comment index 0 is the start, 1..moves are the moves and moves+1 is the end of the game.
  if (input.plusDatabase) {
    AddComment(CommentAt(input, 0), "開始:", lines);
    for (int n = 1; n <= moves; ++n) AddComment(CommentAt(input, n), Printf("%4d:", n), lines);
    AddComment(CommentAt(input, moves + 1), "終局:", lines);
  }
  return lines;
}

std::vector<std::string> SimpleForm2Lines(const RecordPrintInput& input) {
  std::vector<std::string> grid;
  int lastLine = -1;
  int lastColumn = 0;
  auto place = [&](int slot, const std::string& text, bool separated) {
    const int block = slot < 210 ? slot : slot - 210;
    const int column = block / 70 * 2 + block % 2;
    const int line = (slot < 210 ? 0 : 35) + block % 70 / 2;
    if (static_cast<int>(grid.size()) <= line) grid.resize(static_cast<std::size_t>(line) + 1);
    std::string& target = grid[static_cast<std::size_t>(line)];
    // Only the even (sente) slot of a pair gets a separator: an ASCII space in pair 0, a
    // full-width space in the others.
    if (separated && slot % 2 == 0) target += column == 0 ? " " : "　";
    target += text;
    lastLine = line;
    lastColumn = column;
  };
  int slot = 0;
  // The placeholder takes slot 0, so a handicap game's first stored move falls in the gote column.
  if (input.handicapGame) place(slot++, kMissingFirstMove, false);  // holds its separator
  for (const std::string& moveLine : input.moveLines) place(slot++, SlotText(moveLine), true);

  // The closing line goes below the last move, in that move's column pair.
  const std::size_t closingAt = static_cast<std::size_t>(lastLine + 1);
  if (grid.size() <= closingAt) grid.resize(closingAt + 1);
  std::string& closing = grid[closingAt];
  const int pair = lastColumn / 2;
  if (closing.empty()) closing.assign(static_cast<std::size_t>(pair) * 30, ' ');
  closing += (pair > 0 ? "  " : " ") + input.closingLine;

  std::vector<std::string> lines = SimpleFormHeaderLines(input);
  const bool twoPages = input.MoveCount() > 210;
  for (std::size_t i = 0; i < grid.size() && !grid[i].empty(); ++i) {
    lines.push_back(grid[i]);
    if (twoPages && i + 1 == 35) {
      lines.emplace_back(kFormFeed);
      lines.emplace_back();
    } else if ((i + 1) % 5 == 0) {
      lines.emplace_back();
    }
  }
  return lines;
}

}  // namespace sorvi
