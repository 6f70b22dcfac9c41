// sorvi show DB N [--usi | --sfen]: one stored game as we read it back.
#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "database/comment_file.h"
#include "database/database_check.h"
#include "database/load_game.h"
#include "database/plus_index_file.h"
#include "interchange/usi_text.h"
#include "model/kif_data.h"
#include "model/notation.h"
#include "model/text_helpers.h"

namespace sorvi::cli {

namespace {

// Selects the output of ShowGame. kMoves prints the stored notation lines, with times and comments
// in a sound plus database. kUsi and kSfen come from --usi and --sfen, and RunShow accepts at most
// one of them.
enum class ShowMode { kMoves, kUsi, kSfen };

// A stored comment as KIF comment lines ("*" before each line).
void PrintComment(const std::string& idxPath, int file, int number, TerminalMessages& messages) {
  // Comment number 0 stands for no stored comment, so nothing is read and nothing is printed.
  if (number == 0) return;
  const std::string text = ReadComment(idxPath, file, number, messages);
  std::size_t start = 0;
  while (start < text.size()) {
    // CR, LF and CRLF all end a line. For "a\r\nb" the lines are "*a" and "*b". A break at the
    // very end adds no empty "*" line, because start then reaches text.size().
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::cout << "*";
    PrintSjis(std::cout, text.substr(start, end - start));
    std::cout << "\n";
    start = end + 1;
    // This skips the LF of a CRLF pair, so the pair gives one break and not an empty line. Two LFs
    // in a row still print a bare "*".
    if (start < text.size() && text[start - 1] == '\r' && text[start] == '\n') ++start;
  }
}

// Moves with their times and comments; the stored times are per move or, in clock mode,
// running totals of each side.
void PrintPlusMoves(const std::string& idxPath, const TKifData& game,
                    const std::vector<std::string>& lines, const PlusIndexRecord& plus,
                    TerminalMessages& messages) {
  PrintComment(idxPath, plus.startCommentFile, plus.startCommentNumber, messages);
  // Running seconds per Side, starting at zero for each side.
  std::array<int, 3> total{};
  // Moves are numbered from 1. lines[j - 1] is the notation of move j, and lines.back() is the
  // result line printed after the loop.
  for (int j = 1; j <= game.moveCount; ++j) {
    const MoveRecord& move = game.moves[j];
    PrintSjis(std::cout, lines[j - 1]);
    const Side side = game.SideOfMove(j);
    // A time at or above kUnknownTime prints nothing and leaves that side's total unchanged.
    if (move.time < kUnknownTime) {
      // In timeMode 1 the stored value is the side's running clock, so this move's seconds are the
      // difference. For example, sente stores 30 and then 75: the second move shows 45 seconds and
      // a total of 75. Other modes add the stored per-move seconds to the total.
      const int seconds = plus.timeMode == 1 ? move.time - total[side] : move.time;
      total[side] = plus.timeMode == 1 ? move.time : total[side] + move.time;
      // A clock value below the side's previous total gives a negative difference, which is
      // printed as 0.
      std::cout << "   " << KifTimeText(std::max(seconds, 0), total[side]);
    }
    std::cout << "\n";
    PrintComment(idxPath, move.commentFile, move.commentNumber, messages);
  }
  PrintSjis(std::cout, lines.back());
  std::cout << "\n";
  PrintComment(idxPath, plus.endCommentFile, plus.endCommentNumber, messages);
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    PrintSjis(std::cout, line);
    std::cout << "\n";
  }
}

int ShowGame(const std::string& idxPath, std::int32_t n, ShowMode mode) {
  TerminalMessages messages;
  DatabaseState state;
  // A plain database, a sound plus database and a plus database with inconsistent plus files are
  // all accepted. Every other check result ends the command before the files are opened.
  const CheckResult check = CheckDatabase(idxPath, state, messages);
  if (check != CheckResult::kPlain && check != CheckResult::kPlus &&
      check != CheckResult::kPlusBroken) {
    return Fail("show", "cannot open " + idxPath + " (run 'sorvi check')");
  }
  // A number above the database's game count is refused before any record is read.
  if (n > state.gameCount) {
    return Fail("show", "no game " + std::to_string(n) + ": the database holds " +
                            std::to_string(state.gameCount) + " games");
  }
  // A plus database whose plus files disagree is read as a plain one.
  const DatabaseKind kind =
      check == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  // Because kPlusBroken maps to kPlain here, a plus database with broken plus files prints no
  // times or comments.
  DatabaseSession db(idxPath, kind, RecordFile::Access::kRead);
  const std::optional<IndexRecord> index = ReadIndexRecord(db, n);
  if (!index) return Fail("show", "cannot read game " + std::to_string(n) + " of " + idxPath);
  TKifData game;
  const LoadedGame loaded =
      LoadGame(db, {n, index->chainNumber, index->handicap, true, 0}, game, messages);
  if (!loaded.loaded || loaded.moveLines.empty()) {
    return Fail("show", "cannot read the moves of game " + std::to_string(n));
  }
  // A partly read game fails the command. game.moveCount then tells how far the moves were read.
  if (!loaded.complete) {
    return Fail("show", "game " + std::to_string(n) + " is broken after move " +
                            std::to_string(game.moveCount));
  }
  std::vector<std::string> lines = loaded.moveLines;
  // Results 0 to 8 become the digits '0' to '8', so result 5 gives '5'. Any larger result is shown
  // as '0'.
  const char result = index->result <= 8 ? static_cast<char>('0' + index->result) : '0';
  // The stored final line is replaced by a result line built from the move count, the handicap and
  // the index record's result.
  lines.back() = ResultLine(game.moveCount, game.handicap, result);
  if (mode == ShowMode::kUsi) {
    // The USI and SFEN modes use the replayed moves and position only, so the notation lines are
    // ignored.
    for (int j = 1; j <= game.moveCount; ++j) std::cout << UsiMove(game.moves[j]) << "\n";
  } else if (mode == ShowMode::kSfen) {
    // The side to move and the move number given are those of the ply after the last move.
    std::cout << Sfen(game.pos, game.SideOfMove(game.moveCount + 1), game.moveCount + 1) << "\n";
  } else if (kind == DatabaseKind::kPlus) {
    // The plus index record is read only for the timed listing. If it fails, the command fails
    // even though the moves were read.
    const std::optional<PlusIndexRecord> plus = ReadPlusIndexRecord(idxPath, n, messages);
    if (!plus) return Fail("show", "cannot read the game record of game " + std::to_string(n));
    PrintPlusMoves(idxPath, game, lines, *plus, messages);
  } else {
    PrintLines(lines);
  }
  // A failed write to standard output, found at flush, turns the exit code into kFailed.
  return std::cout.flush() ? kOk : kFailed;
}

}  // namespace

int RunShow(Args args) {
  std::vector<std::string> plain;
  ShowMode mode = ShowMode::kMoves;
  for (const std::string& a : args) {
    if (a == "--usi" || a == "--sfen") {
      // A second mode option is refused, even when it repeats the first (for example "--usi
      // --usi").
      if (mode != ShowMode::kMoves) return Fail("show", "give --usi or --sfen, not both", kUsage);
      mode = a == "--usi" ? ShowMode::kUsi : ShowMode::kSfen;
    } else if (a.starts_with("--")) {
      return Fail("show", "unknown option " + a + " (see --help)", kUsage);
    } else {
      plain.push_back(a);
    }
  }
  // Options may come anywhere, but exactly two operands must remain: the database and the game
  // number.
  if (plain.size() != 2) return Fail("show", "expected a database and a game number", kUsage);
  const std::optional<std::int32_t> n = ParseGameNumber(plain[1]);
  if (!n) return Fail("show", "'" + plain[1] + "' is not a game number (1, 2, ...)", kUsage);
  return ShowGame(IdxPathOf(plain[0]), *n, mode);
}

}  // namespace sorvi::cli
