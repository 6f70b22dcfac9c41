#include "model/disambiguation.h"

#include <array>
#include <cstdlib>

namespace sorvi {
namespace {

// Positions around the destination, seen from the mover's seat:
//   1 4 7   in front (1 = the mover's right)
//   2 5 8   same rank
//   3 6 9   behind
// pattern[p] says that another piece of the mover's kind stands at (or, for a long-range
// piece, somewhere along the line through) position p. Index 0 is unused.
using Pattern = std::array<bool, 10>;

// Position of the neighbour at (df, dr) from the destination, seen from side 1; side 2
// sees the picture turned round.
int PositionOf(int df, int dr, Side side) {
  const int p = (df + 1) * 3 + dr + 2;
  return side == 1 ? p : 10 - p;
}

// Direction from which the mover came: its origin's position, for a one-step move only
// (0 when the origin is not next to the destination).
int NeighbourDirection(Square from, Square to) {
  const int df = from.file - to.file;
  const int dr = from.rank - to.rank;
  if (std::abs(df) > 1 || std::abs(dr) > 1) return 0;
  return (df + 1) * 3 + dr + 2;
}

bool Holds(const Board& board, int file, int rank, PieceKind kind) {
  return IsSquare(file, rank) && board[SquareIndex(file, rank)] == kind;
}

// Marks every neighbour of the destination holding the kind, then clears the positions
// the kind could not have come from. Returns whether anything is left.
bool NeighbourScan(const Board& board, PieceKind kind, Side side, Square to, Pattern& pattern) {
  for (int df = -1; df <= 1; ++df) {
    for (int dr = -1; dr <= 1; ++dr) {
      if (Holds(board, to.file + df, to.rank + dr, kind)) pattern[PositionOf(df, dr, side)] = true;
    }
  }
  pattern[5] = false;
  switch (BaseKind(kind)) {
    case kind::kSilver:
      pattern[2] = pattern[4] = pattern[8] = false;
      break;
    case kind::kGold:
    case kind::kTokin:
    case kind::kProLance:
    case kind::kProKnight:
    case kind::kProSilver:
      pattern[1] = pattern[7] = false;
      break;
    default:
      break;
  }
  for (bool set : pattern) {
    if (set) return true;
  }
  return false;
}

struct Step {
  int df, dr;
};
constexpr std::array<Step, 4> kDiagonals{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr std::array<Step, 4> kStraights{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// Walks each line out of the destination up to its first piece; of the lines ending in
// a piece of the kind only the last one is marked.
void LineScan(const Board& board, PieceKind kind, Side side, Square to,
              const std::array<Step, 4>& lines, Pattern& pattern) {
  int noted = 0;
  for (const Step& s : lines) {
    int file = to.file + s.df;
    int rank = to.rank + s.dr;
    while (IsSquare(file, rank) && board[SquareIndex(file, rank)] == kind::kEmpty) {
      file += s.df;
      rank += s.dr;
    }
    if (Holds(board, file, rank, kind)) noted = (s.df + 1) * 3 + s.dr + 2;
  }
  if (noted != 0) pattern[side == 1 ? noted : 10 - noted] = true;
}

// A piece of the kind directly behind the destination (seen from the mover) could step
// there, so a pawn dropped in front of it needs 打.
bool PawnBehind(const Board& board, PieceKind kind, Side side, Square to) {
  if (side == 1) return to.rank < 9 && Holds(board, to.file, to.rank + 1, kind);
  return to.rank > 1 && Holds(board, to.file, to.rank - 1, kind);
}

bool LanceBehind(const Board& board, PieceKind kind, Side side, Square to) {
  const int step = side == 1 ? 1 : -1;
  int rank = to.rank + step;
  while (IsSquare(to.file, rank) && board[SquareIndex(to.file, rank)] == kind::kEmpty) {
    rank += step;
  }
  return Holds(board, to.file, rank, kind);
}

// File of the other knight that could jump to the destination, 0 when there is none.
int OtherKnightFile(const Board& board, PieceKind kind, Side side, Square to) {
  const int rank = side == 1 ? to.rank + 2 : to.rank - 2;
  if (rank < 1 || rank > 9) return 0;
  if (to.file > 1 && Holds(board, to.file - 1, rank, kind)) return to.file - 1;
  if (to.file < 9 && Holds(board, to.file + 1, rank, kind)) return to.file + 1;
  return 0;
}

// Direction of a 角 or 馬 move: diagonal when origin and destination have the same colour.
int BishopDirection(Square from, Square to) {
  if ((from.file + from.rank) % 2 != (to.file + to.rank) % 2) {
    return NeighbourDirection(from, to);
  }
  if (from.file < to.file) return to.rank > from.rank ? 1 : 3;
  return to.rank > from.rank ? 7 : 9;
}

int RookDirection(Square from, Square to) {
  if (from.file == to.file) return from.rank > to.rank ? 6 : 4;
  if (from.rank == to.rank) return to.file < from.file ? 8 : 2;
  return NeighbourDirection(from, to);
}

// A word given only when the mover's own direction is clear in the pattern: a '1' there
// is another long-range piece standing behind the mover, which could not have come.
std::string OnlyIfClear(const Pattern& p, int d, const char* word) { return p[d] ? "" : word; }

std::string BishopSuffix(const Pattern& p, int d) {
  switch (d) {
    case 1:
      return p[4] || p[7] ? "右" : OnlyIfClear(p, 1, "引");
    case 2:
      return p[8] ? "右" : "寄";
    case 3:
      return p[6] || p[9] ? "右" : OnlyIfClear(p, 3, "上");
    case 4:
      return p[1] ? "左" : p[7] ? "右" : "引";
    case 6:
      return p[3] ? "左" : p[9] ? "右" : "上";
    case 7:
      return p[1] || p[4] ? "左" : OnlyIfClear(p, 7, "引");
    case 8:
      return p[2] ? "左" : "寄";
    case 9:
      return p[3] || p[6] ? "左" : OnlyIfClear(p, 9, "上");
    default:
      return "";
  }
}

std::string RookSuffix(const Pattern& p, int d) {
  switch (d) {
    case 1:
      return p[4] || p[7] ? "右" : "引";
    case 2:
      return p[8] ? "右" : OnlyIfClear(p, 2, "寄");
    case 3:
      return p[6] || p[9] ? "右" : "上";
    case 4:
      return p[1] ? "左" : p[7] ? "右" : OnlyIfClear(p, 4, "引");
    case 6:
      return p[3] ? "左" : p[9] ? "右" : OnlyIfClear(p, 6, "上");
    case 7:
      return p[1] || p[4] ? "左" : "引";
    case 8:
      return p[2] ? "左" : OnlyIfClear(p, 8, "寄");
    case 9:
      return p[3] || p[6] ? "左" : "上";
    default:
      return "";
  }
}

std::string StepperSuffix(const Pattern& p, int d) {
  switch (d) {
    case 1:
      return p[7] ? (p[3] ? "右引" : "右") : "引";
    case 2:
      return p[8] ? (p[3] ? "右寄" : "右") : "寄";
    case 3:
      return p[6] || p[9] ? (p[1] || p[2] ? "右上" : "右") : "上";
    case 4:
      return "引";
    case 6:
      return p[3] || p[9] ? "直" : "上";
    case 7:
      return p[1] ? (p[9] ? "左引" : "左") : "引";
    case 8:
      return p[2] ? (p[9] ? "左寄" : "左") : "寄";
    case 9:
      return p[3] || p[6] ? (p[7] || p[8] ? "左上" : "左") : "上";
    default:
      return "";
  }
}

int TurnRound(int d, Side side) { return side == 1 || d == 0 ? d : 10 - d; }

}  // namespace

std::string DisambiguationSuffix(const Board& boardAfter, PieceKind kind, Side side, Square from,
                                 Square to) {
  if (!IsSquare(to.file, to.rank)) return "";
  const bool drop = from.IsDrop();
  Pattern pattern{};
  switch (BaseKind(kind)) {
    case kind::kKing:
      return "";
    case kind::kPawn:
      pattern[5] = drop && PawnBehind(boardAfter, kind, side, to);
      break;
    case kind::kLance:
      pattern[5] = drop && LanceBehind(boardAfter, kind, side, to);
      break;
    case kind::kKnight: {
      const int other = OtherKnightFile(boardAfter, kind, side, to);
      if (other == 0) return "";
      if (drop) return "打";
      return (other == to.file - 1) == (side == 1) ? "左" : "右";
    }
    case kind::kBishop:
      LineScan(boardAfter, kind, side, to, kDiagonals, pattern);
      break;
    case kind::kRook:
      LineScan(boardAfter, kind, side, to, kStraights, pattern);
      break;
    case kind::kHorse:
      if (!NeighbourScan(boardAfter, kind, side, to, pattern)) {
        LineScan(boardAfter, kind, side, to, kDiagonals, pattern);
      }
      break;
    case kind::kDragon:
      if (!NeighbourScan(boardAfter, kind, side, to, pattern)) {
        LineScan(boardAfter, kind, side, to, kStraights, pattern);
      }
      break;
    default:
      NeighbourScan(boardAfter, kind, side, to, pattern);
      break;
  }
  bool any = false;
  for (bool set : pattern) any = any || set;
  if (!any) return "";
  if (drop) return "打";
  switch (BaseKind(kind)) {
    case kind::kBishop:
    case kind::kHorse:
      return BishopSuffix(pattern, TurnRound(BishopDirection(from, to), side));
    case kind::kRook:
    case kind::kDragon:
      return RookSuffix(pattern, TurnRound(RookDirection(from, to), side));
    default:
      return StepperSuffix(pattern, TurnRound(NeighbourDirection(from, to), side));
  }
}

}  // namespace sorvi
