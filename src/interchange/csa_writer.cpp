/*
 * Writes one stored game as CSA version 2.2 text lines. The header comes first, then the start
 * position as a "PI" line plus any starting hands, then the side to move. Each move follows with
 * its time and comments, and an ending word closes the game. CsaFileLines replays the moves on its
 * own board, because a CSA move names the piece as it stands after the move, which a MoveRecord
 * does not hold. Comment text comes from the caller's lookup by file and number. A plus-database
 * header also adds a start comment, an end comment and an ending time.
 */
#include "interchange/csa_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "interchange/text_output_files.h"
#include "model/position.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// The index of each name is its side-1 PieceKind, in the same order the reader uses.
constexpr std::array<const char*, 15> kPieceNames{"", "FU", "TO", "KY", "NY", "KE", "NK", "GI",
                                                  "NG", "KI", "KA", "UM", "HI", "RY", "OU"};

Position StartOf(char handicap) {
  Position start;
  start.SetUpStandard(handicap);
  start.RebuildBoard();
  return start;
}

void AddComment(const CommentLookup& comments, int file, int number,
                std::vector<std::string>& lines) {
  // Comment number 0 means no comment. Each text line becomes a "'" line: CR LF counts as one
  // break, and a lone CR or LF is one break each. For example, "a\r\nb" gives "'a" and "'b",
  // "a\n\nb" gives an empty "'" line between them, and a trailing break adds nothing.
  if (number == 0 || !comments) return;
  const std::string text = comments(file, number);
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.push_back("'" + text.substr(from, end - from));
    from = end + 1;
    if (from < text.size() && text[from - 1] == '\r' && text[from] == '\n') ++from;
  }
}

// "yyyy/mm/dd hh:mm:00".
std::string DateTimeText(int year, int month, int day, int hour, int minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:00", year, month, day, hour,
                minute);
  return text;
}

void AddHeader(const TKifData& game, const WriterHeader& header, std::vector<std::string>& lines) {
  const PlusIndexRecord& p = header.plus;
  const std::array<std::uint8_t, 4>& start = p.startMonthDayHourMinute;
  const std::array<std::uint8_t, 4>& end = p.endMonthDayHourMinute;
  lines.emplace_back("V2.2");
  lines.push_back("N+" + TrimFullWidth(header.sente));
  lines.push_back("N-" + TrimFullWidth(header.gote));
  if (!header.tournament.empty()) lines.push_back("$EVENT:" + header.tournament);
  // Without a recorded start year, the date of the entry is used with 00:00 as the time.
  lines.push_back("$START_TIME:" +
                  (p.startYear != 0
                       ? DateTimeText(p.startYear, start[0], start[1], start[2], start[3])
                       : DateTimeText(header.entry.year, header.entry.month, header.entry.day,
                                      0, 0)));
  if (p.endYear != 0) {
    lines.push_back("$END_TIME:" + DateTimeText(p.endYear, end[0], end[1], end[2], end[3]));
  }
  if (!header.opening.empty()) lines.push_back("$OPENING:" + header.opening);
  lines.push_back(CsaHandicapLine(game.handicap));
  // 歩三兵 starts with pawns in hand.
  const Position startPosition = StartOf(game.handicap);
  // A hand line is written only for a side that starts with pieces in hand.
  for (const Side side : {1, 2}) {
    std::string hand = side == 1 ? "P+" : "P-";
    const std::array<std::uint8_t, 9>& counts = startPosition.HandOf(side);
    for (HandKind h = hand::kPawn; h <= hand::kRook; ++h) {
      for (int i = 0; i < counts[h]; ++i) hand += std::string("00") + kPieceNames[KindOfHand(h)];
    }
    if (hand.size() > 2) lines.push_back(hand);
  }
  lines.emplace_back(SideOfMove(1, game.firstMoverOffset, game.handicap) == 1 ? "+" : "-");
}

// The ending of a stored result code; empty when the game has none. A game cut at the
// record's limit (以下 forms) ended later, so it stops here without an ending word.
std::string EndingOf(const TKifData& game, int resultCode) {
  // Codes 1 and 2 name the winner. When the winner is not to move after the last move, the side to
  // move resigned. Codes 3 and 4 are repetition and impasse, and any code above 4 ends with
  // %CHUDAN.
  switch (resultCode) {
    case 1:
    case 2: {
      const Side toMove = game.SideOfMove(game.moveCount + 1);
      if (resultCode != toMove) return "%TORYO";
      // The winner is to move: the last mover lost by a foul.
      return toMove == 1 ? "%-ILLEGAL_ACTION" : "%+ILLEGAL_ACTION";
    }
    case 3:
      return "%SENNICHITE";
    case 4:
      return "%JISHOGI";
    case 0:
      return {};
    default:
      return "%CHUDAN";
  }
}

}  // namespace

// Drops have "00" as their origin. The name is the base kind after any promotion, so for example a
// side-2 silver moving from 3-1 to 2-2 and promoting gives "-3122NG".
std::string CsaMove(Side side, PieceKind kindBefore, const MoveRecord& move) {
  const PieceKind after = move.promote != 0 ? Promote(kindBefore) : kindBefore;
  std::string text(1, side == 1 ? '+' : '-');
  text += static_cast<char>('0' + (move.IsDrop() ? 0 : move.fromFile));
  text += static_cast<char>('0' + (move.IsDrop() ? 0 : move.fromRank));
  text += static_cast<char>('0' + move.toFile);
  text += static_cast<char>('0' + move.toRank);
  text += kPieceNames[BaseKind(after)];
  return text;
}

// Lists, rank by rank and file by file, each square where the even start has a piece that this
// start does not have. The even start gives a bare "PI".
std::string CsaHandicapLine(char handicap) {
  const Position even = StartOf('0');
  const Position start = StartOf(handicap);
  std::string text = "PI";
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const PieceKind k = even.At(file, rank);
      if (k == 0 || start.At(file, rank) == k) continue;
      text += static_cast<char>('0' + file);
      text += static_cast<char>('0' + rank);
      text += kPieceNames[BaseKind(k)];
    }
  }
  return text;
}

std::vector<std::string> CsaFileLines(const TKifData& game, const WriterHeader& header,
                                      const CommentLookup& comments) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(game.moveCount) * 2 + 16);
  AddHeader(game, header, lines);
  const PlusIndexRecord& p = header.plus;
  if (header.plusDatabase) AddComment(comments, p.startCommentFile, p.startCommentNumber, lines);

  // The kinds on the board as the game goes on: what a CSA move names is the piece after
  // the move.
  std::array<PieceKind, 82> board = StartOf(game.handicap).board;
  // Index 0 of `totals` is unused.
  std::array<int, 3> totals{};  // by side: clock-mode times are running totals
  for (int n = 1; n <= game.moveCount; ++n) {
    const MoveRecord& move = game.moves[static_cast<std::size_t>(n)];
    const Side side = game.SideOfMove(n);
    // For a drop, `fromRank` holds the hand kind; it is turned into the board kind of the moving
    // side.
    const PieceKind before = move.IsDrop()
                                 ? static_cast<PieceKind>(KindOfHand(move.fromRank) +
                                                          (side == 2 ? kind::kSide2Offset : 0))
                                 : board[SquareIndex(move.fromFile, move.fromRank)];
    lines.push_back(CsaMove(side, before, move));
    if (!move.IsDrop()) board[SquareIndex(move.fromFile, move.fromRank)] = 0;
    board[SquareIndex(move.toFile, move.toRank)] =
        move.promote != 0 ? Promote(before) : before;
    if (move.time < kUnknownTime) {
      int seconds = move.time;
      // In time mode 1 the stored times are running totals per side, so each move writes the
      // difference, never below 0. For example, side-1 totals of 30 and 75 give "T30" and then
      // "T45".
      if (p.timeMode == 1) {
        seconds = std::max(0, move.time - totals[static_cast<std::size_t>(side)]);
        totals[static_cast<std::size_t>(side)] = move.time;
      }
      lines.push_back("T" + std::to_string(seconds));
    }
    AddComment(comments, move.commentFile, move.commentNumber, lines);
  }
  const std::string ending = EndingOf(game, header.entry.result);
  if (!ending.empty()) {
    lines.push_back(ending);
    // The ending time is written only for a plus database, and only when it is known and positive.
    if (header.plusDatabase && p.endingTime < kUnknownTime && p.endingTime > 0) {
      lines.push_back("T" + std::to_string(p.endingTime));
    }
    if (header.plusDatabase) AddComment(comments, p.endCommentFile, p.endCommentNumber, lines);
  }
  return lines;
}

bool WriteCsaFile(const std::string& fsPath, const TKifData& game, const WriterHeader& header,
                  const CommentLookup& comments) {
  return WriteTextFile(fsPath, CsaFileLines(game, header, comments), false);
}

}  // namespace sorvi
