/*
 * Recognises the board diagram a KIF header may carry and matches it against the start positions
 * the program can set up. HandicapOfKifDiagram finds the first "|" line before the moves, requires
 * nine rows and empty hands, reads the rows into a board through ReadRows and KindOfCharacter, and
 * passes that board to HandicapOfBoard. HandicapOfBoard builds each start position with Position
 * and compares it square by square, trying the 手合割 code first so that code is kept whenever it
 * matches.
 */
#include "interchange/kif_board_diagram.h"

#include <array>
#include <string_view>

#include "model/pieces.h"
#include "model/position.h"

namespace sorvi {

// The message used when a game's diagram shows no known start position.
const char kSetUpPositionRefusal[] = "平手・駒落ち以外の局面から始まる棋譜は取り込めません。";

namespace {

constexpr std::size_t kRows = 9;
constexpr std::size_t kCellBytes = 3;  // ' ' or 'v', then a two-byte piece character

using Board = std::array<PieceKind, 82>;

// Side 1's kind of a diagram character; 0 for an empty square, nullopt when unknown.
std::optional<PieceKind> KindOfCharacter(std::string_view ch) {
  struct Entry {
    std::string_view text;
    PieceKind kind;
  };
  // 竜 and 龍 share kind 13, 玉 and 王 share kind 14; ・ is the empty square, kind 0.
  static constexpr Entry kCharacters[] = {
      {"・", 0},  {"歩", 1},  {"と", 2},  {"香", 3},  {"杏", 4},  {"桂", 5},
      {"圭", 6},  {"銀", 7},  {"全", 8},  {"金", 9},  {"角", 10}, {"馬", 11},
      {"飛", 12}, {"龍", 13}, {"竜", 13}, {"玉", 14}, {"王", 14}};
  for (const Entry& e : kCharacters) {
    if (e.text == ch) return e.kind;
  }
  return std::nullopt;
}

// The board of the nine rows (rank 一 first, file 9 in the first cell).
std::optional<Board> ReadRows(const std::vector<std::string>& lines, std::size_t first) {
  // Zero-filled, so any square the rows do not set stays empty.
  Board board{};
  for (std::size_t r = 0; r < kRows; ++r) {
    const std::string_view row = lines[first + r];
    // A row needs the leading "|" and nine three-byte cells, 28 bytes; a shorter row rejects the
    // whole diagram.
    if (row.size() < 1 + kCellBytes * 9) return std::nullopt;
    for (std::size_t c = 0; c < 9; ++c) {
      // Cell c starts at byte 1 + 3c, past the "|"; c = 0 covers bytes 1 to 3.
      const std::string_view cell = row.substr(1 + c * kCellBytes, kCellBytes);
      // The piece is the cell's last two bytes; its first byte is the side mark.
      const std::optional<PieceKind> kind = KindOfCharacter(cell.substr(1));
      if (!kind) return std::nullopt;
      // Only 'v' or 'V' marks side 2; any other first byte counts as side 1.
      const bool side2 = cell[0] == 'v' || cell[0] == 'V';
      // The first column is file 9, so c = 8 gives file 1.
      const int file = 9 - static_cast<int>(c);
      const int rank = static_cast<int>(r) + 1;
      // Side 2's kinds follow side 1's fourteen: a "v歩" cell stores 15. An empty square stays 0
      // whatever its mark.
      board[SquareIndex(file, rank)] =
          *kind == 0 ? PieceKind{0} : static_cast<PieceKind>(*kind + (side2 ? 14 : 0));
    }
  }
  return board;
}

// True when a 持駒 line names pieces ("なし" and an empty value name none).
bool NamesPiecesInHand(std::string_view line) {
  // Both the even-game and the handicap names of the two hand lines.
  static constexpr std::string_view kHandLines[] = {"先手の持駒：", "後手の持駒：", "下手の持駒：",
                                                    "上手の持駒："};
  for (std::string_view start : kHandLines) {
    if (!line.starts_with(start)) continue;
    std::string_view value = line.substr(start.size());
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (value.starts_with("　")) value.remove_prefix(2);
    // After ASCII blanks and then full-width blanks (two bytes each) are stripped, an empty value
    // or one starting with なし names no pieces.
    return !value.empty() && !value.starts_with("なし");
  }
  // A line that is no hand line names no pieces.
  return false;
}

bool ShowsStartOf(const Board& board, char code) {
  Position start;
  start.SetUpStandard(code);
  start.RebuildBoard();
  // Square 0 of the 82 entries is not compared.
  for (int square = 1; square <= 81; ++square) {
    if (start.board[square] != board[square]) return false;
  }
  return true;
}

}  // namespace

std::optional<char> HandicapOfKifDiagram(const std::vector<std::string>& lines,
                                         std::size_t movesStart, char stated) {
  // Only header lines are searched, and never past the end of the text.
  const std::size_t end = std::min(movesStart, lines.size());
  std::size_t first = end;
  bool handsEmpty = true;
  for (std::size_t i = 0; i < end; ++i) {
    // The first "|" line starts the diagram; later "|" lines do not move it.
    if (first == end && lines[i].starts_with("|")) first = i;
    if (NamesPiecesInHand(lines[i])) handsEmpty = false;
  }
  if (first == end) return std::nullopt;
  if (first + kRows > end || !handsEmpty) return '\0';
  const std::optional<Board> board = ReadRows(lines, first);
  if (!board) return '\0';
  return HandicapOfBoard(*board, stated);
}

char HandicapOfBoard(const std::array<std::uint8_t, 82>& board, char stated) {
  if (ShowsStartOf(board, stated)) return stated;
  // Every handicap code is tried in index order after the stated one; the first match wins.
  for (int index = 0; index < kHandicapCount; ++index) {
    const char code = HandicapCodeOf(index);
    if (ShowsStartOf(board, code)) return code;
  }
  return '\0';
}

}  // namespace sorvi
