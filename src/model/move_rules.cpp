/*
 * Checks the movement shape of an entered move, works out whether it may or must promote, and
 * writes its move code. IsMoveShapeLegal sends drops to DropFits and board moves to BoardMoveFits,
 * turning the displacement round for side 2 first. CheckMove and DecidePromotion ask MoveRulesUi
 * only when the rules refuse the move or leave promotion open. Displacements count a file as 100
 * and a rank as 1.
 */
#include "model/move_rules.h"

#include <cstdlib>

namespace sorvi {
namespace {

// Rank seen from the mover: side 2 counts from the other edge.
int MoverRank(Side side, int rank) { return side == 1 ? rank : 10 - rank; }

bool IsEmpty(const Board& board, int file, int rank) {
  return board[SquareIndex(file, rank)] == kind::kEmpty;
}

// Walks from one square toward the other along a straight or diagonal line; true when
// every square passed is empty. The two squares must be on one line.
bool PathIsClear(const Board& board, Square from, Square to) {
  // Each step is -1, 0 or +1, taken from the sign of the difference; from (2,8) to (2,2) gives
  // steps 0 and -1, so ranks 7..3 are checked and neither end square is.
  const int stepFile = (to.file > from.file) - (to.file < from.file);
  const int stepRank = (to.rank > from.rank) - (to.rank < from.rank);
  int file = from.file + stepFile;
  int rank = from.rank + stepRank;
  // The loop stops only when it lands exactly on the target, so callers first make sure the
  // squares share a line.
  while (file != to.file || rank != to.rank) {
    if (!IsEmpty(board, file, rank)) return false;
    file += stepFile;
    rank += stepRank;
  }
  return true;
}

// Board displacement D = (to file * 100 + to rank) - (from file * 100 + from rank).
int Displacement(Square from, Square to) {
  // For example, (7,7) to (7,6) gives 706 - 707 = -1, one rank forward for side 1.
  return (to.file * 100 + to.rank) - (from.file * 100 + from.rank);
}

bool IsDiagonalLine(Square from, Square to) {
  const int df = to.file - from.file;
  const int dr = to.rank - from.rank;
  // Requiring df != 0 also rejects a move onto the same square.
  return df != 0 && std::abs(df) == std::abs(dr);
}

bool IsStraightLine(Square from, Square to) {
  // Exactly one coordinate must stay the same; the != rejects both a diagonal and a zero move.
  return (from.file == to.file) != (from.rank == to.rank);
}

bool IsOneStep(int delta) {
  const int d = std::abs(delta);
  // 1 is one rank, 100 one file, and 99 and 101 the diagonals; abs covers both directions.
  return d == 1 || d == 100 || d == 99 || d == 101;
}

// delta is the displacement turned round for side 2, so forward is always -1.
bool BoardMoveFits(PieceKind base, int delta, Square from, Square to, const Board& board) {
  switch (base) {
    case kind::kPawn:
      return delta == -1;
    case kind::kLance:
      // A delta of -1..-8 can only come from the same file with a forward move; a change of file
      // gives at least 92 or at most -101.
      return delta >= -8 && delta <= -1 && PathIsClear(board, from, to);
    case kind::kKnight:
      // Two ranks forward and one file either way: 100 - 2 = 98 and -100 - 2 = -102.
      return delta == -102 || delta == 98;
    case kind::kSilver:
      return std::abs(delta) == 99 || std::abs(delta) == 101 || delta == -1;
    case kind::kGold:
    case kind::kTokin:
    case kind::kProLance:
    case kind::kProKnight:
    case kind::kProSilver:
      // The gold pattern has no backward diagonals, -99 and 101.
      return delta == -1 || delta == 1 || delta == -100 || delta == 100 || delta == 99 ||
             delta == -101;
    case kind::kBishop:
      return IsDiagonalLine(from, to) && PathIsClear(board, from, to);
    case kind::kRook:
      return IsStraightLine(from, to) && PathIsClear(board, from, to);
    case kind::kHorse:
      return IsOneStep(delta) || (IsDiagonalLine(from, to) && PathIsClear(board, from, to));
    case kind::kDragon:
      return IsOneStep(delta) || (IsStraightLine(from, to) && PathIsClear(board, from, to));
    case kind::kKing:
      return IsOneStep(delta);
    default:
      return false;
  }
}

bool DropFits(PieceKind base, Side side, Square to, const Board& board) {
  const int rank = MoverRank(side, to.rank);
  switch (base) {
    case kind::kPawn: {
      if (rank < 2) return false;
      // Only an unpromoted own pawn in the file blocks the drop; a tokin or an enemy pawn does
      // not.
      const PieceKind ownPawn = side == 1 ? kind::kPawn : kind::kPawn + kind::kSide2Offset;
      for (int r = 1; r <= 9; ++r) {
        if (board[SquareIndex(to.file, r)] == ownPawn) return false;  // 二歩
      }
      return true;
    }
    case kind::kLance:
      return rank >= 2;
    case kind::kKnight:
      return rank >= 3;
    default:
      // Any other piece may be dropped on any rank; whether the square is empty is not checked
      // here.
      return true;
  }
}

}  // namespace

std::string IllegalMoveQuestion() { return "反則手です！\rこのまま入力しますか？"; }

bool IsMoveShapeLegal(Square from, Square to, PieceKind kind, const Board& board) {
  if (!IsValidKind(kind) || !IsSquare(to.file, to.rank)) return false;
  const PieceKind base = BaseKind(kind);
  if (from.IsDrop()) {
    const Side side = from.file == location::kSide1Hand ? 1 : 2;
    return DropFits(base, side, to, board);
  }
  if (!IsSquare(from.file, from.rank) || from == to) return false;
  // The sign follows the owner of the moving kind, so a side-2 piece going down the board also
  // gets -1 as forward.
  const int delta = OwnerOf(kind) == 1 ? Displacement(from, to) : -Displacement(from, to);
  return BoardMoveFits(base, delta, from, to, board);
}

bool CheckMove(Square from, Square to, PieceKind kind, const Board& board, MoveRulesUi& ui) {
  if (IsMoveShapeLegal(from, to, kind, board)) return true;
  // The user is asked only when the shape check fails, and the answer is returned unchanged.
  return ui.ConfirmIllegalMove(IllegalMoveQuestion());
}

Promotion PromotionOption(PieceKind kind, Square from, Square to) {
  if (from.IsDrop() || !IsValidKind(kind)) return Promotion::kNotAllowed;
  const Side side = OwnerOf(kind);
  const int fromRank = MoverRank(side, from.rank);
  const int toRank = MoverRank(side, to.rank);
  // Promotion needs the origin or the destination in the mover's first three ranks, so entering,
  // leaving and moving inside the zone all count.
  if (fromRank > 3 && toRank > 3) return Promotion::kNotAllowed;
  switch (BaseKind(kind)) {
    case kind::kPawn:
    case kind::kLance:
      return toRank == 1 ? Promotion::kForced : Promotion::kOptional;
    case kind::kKnight:
      return toRank <= 2 ? Promotion::kForced : Promotion::kOptional;
    case kind::kSilver:
    case kind::kBishop:
    case kind::kRook:
      return Promotion::kOptional;
    default:
      // Gold, king and kinds that are already promoted end here.
      return Promotion::kNotAllowed;
  }
}

char DecidePromotion(PieceKind kind, Square from, Square to, MoveRulesUi& ui) {
  switch (PromotionOption(kind, from, to)) {
    case Promotion::kForced:
      return '+';
    case Promotion::kOptional:
      return ui.ChoosePromotion(kind) == '+' ? '+' : ' ';
    case Promotion::kNotAllowed:
      break;
  }
  return ' ';
}

std::string MoveCodeOf(Square from, Square to, char promotion) {
  // A piece-box origin (20) is not mapped and so fails the digit check below.
  const int fromFile = from.file == location::kSide2Hand ? 0 : from.file;
  for (int v : {fromFile, from.rank, to.file, to.rank}) {
    if (v < 0 || v > 9) return "";
  }
  std::string code;
  code += static_cast<char>('0' + fromFile);
  code += static_cast<char>('0' + from.rank);
  code += static_cast<char>('0' + to.file);
  code += static_cast<char>('0' + to.rank);
  // For example, a side-1 knight drop, from (0,3) to (5,5) with ' ', gives "0355 ".
  code += promotion == '+' ? '+' : ' ';
  return code;
}

}  // namespace sorvi
