/*
 * Builds the KIF text of a game and writes it. KifFileLines writes a title line, the file name,
 * the header keys from KifHeaderKeyLines and the moves heading. Each move then gets a line with
 * its number, the notation from KifMoveNotation with the origin in parentheses unless it is a
 * drop, and a time field with that player's running total; comment lines from KifCommentLines
 * follow the move they belong to. When a result is recorded, an ending line, the end comment, a
 * blank line and the "まで" summary from SummaryPhrase close the text. KifHeaderKeyLines and
 * KifCommentLines also serve the KI2 writer.
 */
#include "interchange/kif_writer.h"

#include <array>

#include "interchange/sjis_search.h"
#include "interchange/text_output_files.h"
#include "model/notation.h"
#include "model/pieces.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr char kTitleLine[] = "# ----  Dize vor Evarado95 V3.47 棋譜ファイル  ----";
constexpr char kMovesHeading[] = "手数----指手---------消費時間--";
constexpr std::size_t kNotationFrom = 7;  // after number, comment mark and side mark
// The notation is cut to 14 bytes at a character boundary before words are dropped.
constexpr std::size_t kNotationBytes = 14;
// The number field (four places and a blank) plus the notation, padded to 18 bytes before the time
// field.
constexpr std::size_t kMoveFieldBytes = 18;

// The notation without its full-width blanks and without the first of each of the
// words that KIF leaves out (one pass: this runs for every move of every exported game).
std::string WithoutDroppedWords(std::string_view text) {
  static constexpr std::array<std::string_view, 8> kWords{"右", "左", "直", "寄",
                                                          "上", "引", "行", "入"};
  // Each word is dropped only at its first occurrence; "右" and "上" can both go, but a second "右"
  // stays.
  std::array<bool, kWords.size()> dropped{};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Stepping by whole characters keeps a word from matching the trail byte of another character.
    const std::size_t length = SjisCharLength(text, i);
    const std::string_view ch = text.substr(i, length);
    i += length;
    // Full-width blanks are removed everywhere.
    if (ch == "　") continue;
    bool drop = false;
    for (std::size_t w = 0; w < kWords.size() && !drop; ++w) {
      if (ch == kWords[w] && !dropped[w]) drop = dropped[w] = true;
    }
    if (!drop) out += ch;
  }
  return out;
}

// Printable ASCII other than the blank.
bool IsWordByte(char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x7F; }

// Where a full line breaks before the character about to be added: after the last blank
// when the rest of the line is one ASCII word that the character continues.
std::size_t BreakPoint(const std::string& line, std::string_view next) {
  // Only a one-byte word character can continue a word; anything else breaks at the full length.
  if (next.size() != 1 || !IsWordByte(next[0])) return line.size();
  const std::size_t blank = line.rfind(' ');
  // With no blank, or a line ending in one, the line breaks where it is full.
  if (blank == std::string::npos || blank + 1 == line.size()) return line.size();
  // Any byte after the blank that is not a word byte means the tail is no single word, so the line
  // breaks at full length.
  for (std::size_t i = blank + 1; i < line.size(); ++i) {
    if (!IsWordByte(line[i])) return line.size();
  }
  // "ab cdef" followed by 'g' breaks after "ab ", carrying "cdef" to the next line.
  return blank + 1;
}

std::string CommentLine(std::string_view text) {
  std::string line(1, '*');
  line += text;
  return line;
}

void WrapParagraph(std::string_view text, std::vector<std::string>& lines) {
  std::string line;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SjisCharLength(text, i);
    const std::string_view ch = text.substr(i, length);
    // The line is ended before a character that would push it past kKifCommentLineBytes, so a
    // double-byte character is never split.
    if (line.size() + length > kKifCommentLineBytes) {
      const std::size_t at = BreakPoint(line, ch);
      lines.push_back(CommentLine(std::string_view(line).substr(0, at)));
      // The carried word starts the next line.
      line.erase(0, at);
    }
    line += ch;
    i += length;
  }
  // The last line is always written, so an empty paragraph gives a bare "*" line.
  lines.push_back(CommentLine(line));
}

void AddComment(const CommentLookup& comments, int file, int number,
                std::vector<std::string>& lines) {
  if (number == 0 || !comments) return;
  for (std::string& line : KifCommentLines(comments(file, number)))
    lines.push_back(std::move(line));
}

// The number right-aligned in four places and a blank, then the text, blank-padded and
// cut to the move field, then the time field. Built by hand: it runs for every move of
// every exported game.
std::string MoveLine(int number, std::string_view text, int seconds, int total) {
  // Digits fill the four blanks from the right: 12 gives "  12". A number above 9999 keeps its
  // last four digits.
  std::string line = "    ";
  for (std::size_t at = 4; at > 0 && number > 0; number /= 10)
    line[--at] = static_cast<char>('0' + number % 10);
  line += ' ';
  line += text;
  // Cut at a character boundary first, then padded with blanks to exactly 18 bytes.
  line.resize(CutAtBoundary(line, kMoveFieldBytes).size());
  line.resize(kMoveFieldBytes, ' ');
  return line += KifTimeText(seconds, total);
}

// A time that was not recorded reads back as not recorded; it adds nothing to the total.
int KnownSeconds(std::uint16_t time) { return time >= kUnknownTime ? 0 : time; }
// Every value at or above kUnknownTime is written as kUnknownTime itself.
int WrittenSeconds(std::uint16_t time) { return time >= kUnknownTime ? kUnknownTime : time; }

}  // namespace

// '1' to '4' name a winner, 千日手 or 持将棋; '5' to '8' give the same phrases with 以下 in front; any
// other code, '0' included, gives 中断.
std::string SummaryPhrase(char result, bool handicapGame) {
  switch (result) {
    case '1':
      return SideWord(1, handicapGame) + "の勝ち";
    case '2':
      return SideWord(2, handicapGame) + "の勝ち";
    case '3':
      return "千日手";
    case '4':
      return "持将棋";
    case '5':
      return "以下" + SideWord(1, handicapGame) + "の勝ち";
    case '6':
      return "以下" + SideWord(2, handicapGame) + "の勝ち";
    case '7':
      return "以下千日手";
    case '8':
      return "以下持将棋";
    default:
      return "中断";
  }
}

namespace {

void AddHeader(const TKifData& game, const WriterHeader& header, const std::string& pathText,
               std::vector<std::string>& lines) {
  lines.emplace_back(kTitleLine);
  lines.push_back("# ファイル名：" + pathText);
  for (std::string& line : KifHeaderKeyLines(game, header)) lines.push_back(std::move(line));
  lines.emplace_back(kMovesHeading);
}

}  // namespace

std::vector<std::string> KifHeaderKeyLines(const TKifData& game, const WriterHeader& header) {
  std::vector<std::string> lines;
  const bool handicapGame = game.handicap != '0';
  const PlusIndexRecord& p = header.plus;
  const std::array<std::uint8_t, 4>& start = p.startMonthDayHourMinute;
  const std::array<std::uint8_t, 4>& end = p.endMonthDayHourMinute;
  // The plus record's start date is used when its year is set; otherwise the game list entry's
  // date.
  const std::string date =
      p.startYear != 0 ? DateWithWeekday(p.startYear, start[0], start[1])
                       : DateWithWeekday(header.entry.year, header.entry.month, header.entry.day);
  // The clock always comes from the plus record, even when the date came from the entry.
  lines.push_back("開始日時：" + date + ClockText(start[2], start[3]));
  // The end line is written only when the plus record holds an end year.
  if (p.endYear != 0) {
    lines.push_back("終了日時：" + DateWithWeekday(p.endYear, end[0], end[1]) +
                    ClockText(end[2], end[3]));
  }
  if (!header.tournament.empty()) lines.push_back("棋戦：" + header.tournament);
  if (!header.opening.empty()) lines.push_back("戦型：" + header.opening);
  // Always written here; the KI2 writer removes it for an even game.
  lines.push_back("手合割：" + HandicapName(HandicapIndexOfCode(game.handicap)));
  lines.push_back(SideWord(1, handicapGame) + "：" + TrimFullWidth(header.sente));
  lines.push_back(SideWord(2, handicapGame) + "：" + TrimFullWidth(header.gote));
  return lines;
}

std::string KifMoveNotation(std::string_view moveText, const MoveRecord& move) {
  // The notation starts after byte 7 of the listed text; a shorter text gives an empty notation.
  std::string text = moveText.size() > kNotationFrom
                         ? WithoutDroppedWords(TrimView(
                               CutAtBoundary(moveText.substr(kNotationFrom), kNotationBytes)))
                         : std::string();
  // Only the first 不成 is removed, four bytes.
  if (const std::size_t at = SjisFind(text, "不成"); at != std::string::npos) text.erase(at, 4);
  // WithoutDroppedWords removed the full-width blank after 同, so it is put back here.
  if (text.starts_with("同")) text.insert(2, "　");
  // Only the first 竜 becomes 龍.
  if (const std::size_t at = SjisFind(text, "竜"); at != std::string::npos) {
    text.replace(at, 2, "龍");
  }
  // A drop is marked 打 even when the listed text lacks it; KifFileLines then adds no origin.
  if (move.IsDrop() && !SjisContains(text, "打")) text += "打";
  return text;
}

std::vector<std::string> KifCommentLines(std::string_view comment) {
  std::vector<std::string> lines;
  // An empty comment gives no lines at all, not a bare "*".
  if (comment.empty()) return lines;
  std::size_t from = 0;
  while (from <= comment.size()) {
    // Paragraphs are split at CR, at LF, or at a CR LF pair.
    const std::size_t end = comment.find_first_of("\r\n", from);
    const std::size_t stop = end == std::string_view::npos ? comment.size() : end;
    WrapParagraph(comment.substr(from, stop - from), lines);
    if (end == std::string_view::npos) break;
    // A CR LF pair counts as one break, so "a\r\n\r\nb" gives the paragraphs "a", empty and "b".
    from = end + (comment.substr(end, 2) == "\r\n" ? 2 : 1);
    if (from == comment.size()) break;  // a final line break starts no empty line
  }
  return lines;
}

std::vector<std::string> KifFileLines(const TKifData& game,
                                      const std::vector<std::string>& moveList,
                                      const WriterHeader& header, const std::string& pathText,
                                      const CommentLookup& comments) {
  const PlusIndexRecord& p = header.plus;
  std::vector<std::string> lines;
  // Room for the move lines plus the header and closing lines.
  lines.reserve(static_cast<std::size_t>(game.moveCount) + 16);
  AddHeader(game, header, pathText, lines);
  if (header.plusDatabase) AddComment(comments, p.startCommentFile, p.startCommentNumber, lines);

  std::array<int, 2> totals{};  // by the parity of the move number: the two players
  const int count = game.moveCount;
  for (int n = 1; n <= count; ++n) {
    const MoveRecord& move = game.moves[static_cast<std::size_t>(n)];
    // Move n's text is moveList[n - 1]; a move past the list's end gets an empty notation.
    const std::string_view text = static_cast<std::size_t>(n) <= moveList.size()
                                      ? std::string_view(moveList[static_cast<std::size_t>(n - 1)])
                                      : std::string_view();
    std::string notation = KifMoveNotation(text, move);
    // Each origin digit is taken modulo 10, so it always stays one character.
    if (!SjisContains(notation, "打")) {
      const char origin[] = {'(', static_cast<char>('0' + move.fromFile % 10),
                             static_cast<char>('0' + move.fromRank % 10), ')'};
      notation.append(origin, sizeof origin);
    }
    // Odd moves add to totals[1], even moves to totals[0].
    int& total = totals[static_cast<std::size_t>(n % 2)];
    total += KnownSeconds(move.time);
    lines.push_back(MoveLine(n, notation, WrittenSeconds(move.time), total));
    AddComment(comments, move.commentFile, move.commentNumber, lines);
  }

  const int resultCode = header.entry.result;
  // With result 0 the file ends after the last move, with no ending or summary.
  if (resultCode == 0) return lines;
  const bool handicapGame = game.handicap != '0';
  // The ending belongs to the side of move count + 1: after 41 moves, move 42 adds to totals[0].
  int& total = totals[static_cast<std::size_t>((count + 1) % 2)];
  total += KnownSeconds(p.endingTime);
  // The ending word comes from the list entry's result, while the summary below comes from
  // game.result.
  lines.push_back(MoveLine(count + 1, ResultEndingWord(resultCode, handicapGame),
                           WrittenSeconds(p.endingTime), total));
  if (header.plusDatabase) AddComment(comments, p.endCommentFile, p.endCommentNumber, lines);
  // A blank line parts the summary from the moves.
  lines.emplace_back();
  lines.push_back("まで" + std::to_string(count) + "手で" +
                  SummaryPhrase(game.result, handicapGame));
  return lines;
}

bool WriteKifFile(const std::string& fsPath, const TKifData& game,
                  const std::vector<std::string>& moveList, const WriterHeader& header,
                  const CommentLookup& comments) {
  const std::vector<std::string> lines =
      KifFileLines(game, moveList, header, Utf8ToSjisLossy(fsPath), comments);
  return WriteTextFile(fsPath, lines, false);
}

}  // namespace sorvi
