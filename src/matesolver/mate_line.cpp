/*
 * Plays move codes on a TKifData record and writes each one as notation text. AppendAndWrite
 * resolves, applies and formats a single move, and MateLineTexts drives it over a whole line
 * starting from a solver board.
 */
#include "matesolver/mate_line.h"

#include "model/notation.h"

namespace sorvi {
namespace {

// Bytes of the move number and comment mark before the side mark.
constexpr std::size_t kSideMarkAt = 5;

}  // namespace

std::optional<std::string> AppendAndWrite(TKifData& kif, std::string_view code, Side side,
                                          int firstMoverOffset, char handicap,
                                          const MoveRecord* previous) {
  const std::optional<MoveRecord> move = kif.ResolveMoveCode(code, side, 0);
  if (!move) return std::nullopt;
  // The kind that ApplyMove returns is handed to MoveText together with the board after the move
  // and the resolved move record.
  const PieceKind kindBefore = kif.ApplyMove(0);
  return MoveText(kif.moveCount, firstMoverOffset, handicap, kif.pos.board, kindBefore, *move,
                  previous);
}

std::vector<std::string> MateLineTexts(const SolverBoard& board, Side firstMover,
                                       const std::vector<std::string>& codes) {
  TKifData kif;
  kif.ResetHeader(0);
  kif.pos = PositionFromSolverBoard(board);
  // Side 2 moving first makes the first move move 2 of an even game.
  kif.moveCount = firstMover == 2 ? 1 : 0;
  kif.currentMove = kif.moveCount;
  std::vector<std::string> texts;
  for (const std::string& code : codes) {
    // For the second and later codes, previous points at the record's entry at the current move
    // count, so the text can refer back to it; the first code gets none.
    const MoveRecord* previous = texts.empty() ? nullptr : &kif.moves[kif.moveCount];
    const Side side = kif.SideOfMove(kif.moveCount + 1);
    const std::optional<std::string> text = AppendAndWrite(kif, code, side, 0, '0', previous);
    if (!text) break;
    // The move number and comment mark are cut off, so only the part from the side mark on is
    // kept.
    texts.push_back(text->substr(kSideMarkAt));
  }
  return texts;
}

}  // namespace sorvi
