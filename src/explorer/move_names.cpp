/*
 * Produces the two texts shown for an explorer move. JapaneseMoveText builds the board as it
 * stands after the move, plus a MoveRecord of its squares, and hands both to MoveText with a move
 * number chosen to make the side mark right; it then strips the number from the result. MoveCodeOf
 * writes the move's four coordinates as digits and adds a promotion mark.
 */
#include "explorer/move_names.h"

#include "model/notation.h"

namespace sorvi {

namespace {

// MoveText starts with the move number and two spaces ("001  ▲７六歩").
constexpr std::size_t kNumberBytes = 5;

}  // namespace

std::string JapaneseMoveText(const ExplorerPosition& before, const ExplorerMove& move) {
  // Only the board is rebuilt; the hands are not updated, since MoveText receives only the board.
  Board after = before.board;
  PieceKind kindBefore = 0;
  const int to = SquareIndex(move.toFile, move.toRank);
  // File 0 marks a drop, and its rank field carries the HandKind of the dropped piece.
  if (move.fromFile == 0) {
    const PieceKind own = KindOfHand(static_cast<HandKind>(move.fromRank));
    kindBefore = static_cast<PieceKind>(before.toMove == 1 ? own : own + kind::kSide2Offset);
    after[static_cast<std::size_t>(to)] = kindBefore;
  } else {
    const int from = SquareIndex(move.fromFile, move.fromRank);
    kindBefore = before.board[static_cast<std::size_t>(from)];
    after[static_cast<std::size_t>(from)] = kind::kEmpty;
    // Moving to a square that is not empty simply overwrites it here, since only the piece on the
    // destination matters to the text.
    after[static_cast<std::size_t>(to)] = move.promote ? Promote(kindBefore) : kindBefore;
  }
  MoveRecord record;
  record.fromFile = static_cast<std::uint8_t>(move.fromFile);
  record.fromRank = static_cast<std::uint8_t>(move.fromRank);
  record.toFile = static_cast<std::uint8_t>(move.toFile);
  record.toRank = static_cast<std::uint8_t>(move.toRank);
  record.promote = move.promote ? 1 : 0;
  // Move 1 of an even game is sente's, move 2 gote's.
  const std::string text =
      MoveText(before.toMove == 1 ? 1 : 2, 0, '0', after, kindBefore, record, nullptr);
  // Strips the number and the two spaces, so "001  ▲７六歩" becomes "▲７六歩"; a text of five bytes or
  // fewer is returned whole.
  return text.size() > kNumberBytes ? text.substr(kNumberBytes) : text;
}

// Each coordinate becomes one digit, so a drop writes "0" and then its HandKind; a promotion ends
// with '+' and anything else with a space, so the code is always five characters.
std::string MoveCodeOf(const ExplorerMove& move) {
  return {static_cast<char>('0' + move.fromFile), static_cast<char>('0' + move.fromRank),
          static_cast<char>('0' + move.toFile), static_cast<char>('0' + move.toRank),
          move.promote ? '+' : ' '};
}

}  // namespace sorvi
