/*
 * Translates between the 100-byte solver board laid out in the header and a Position, and turns
 * moves into the solver's answer fields. FromSolverBoard reads squares 1 to 81 and two seven-entry
 * hands. It refuses unknown codes, a second king and out-of-range hand counts, and gives the move
 * to the side opposite the king to be mated. ToSolverBoard and ToSolverAnswer go the other way
 * through the same two tables, which CodeOfType and HandKindOf search backwards.
 */
#include "tume01/solver_board.h"

#include <cstdlib>

namespace sorvi::tume {
namespace {

// Solver code (1..15) to piece type; code 13 is unused.
constexpr PieceType kTypeOfCode[16] = {
    kNoPieceType, kPawn,    kLance,    kKnight,    kSilver,    kGold,        kBishop, kRook,
    kKing,        kProPawn, kProLance, kProKnight, kProSilver, kNoPieceType, kHorse,  kDragon};

// Hand kinds 1..7 of the solver board and answer, in our types.
constexpr PieceType kTypeOfHandKind[8] = {kNoPieceType, kPawn, kLance,  kKnight,
                                          kSilver,      kGold, kBishop, kRook};

int CodeOfType(PieceType t) {
  for (int code = 1; code < 16; ++code) {
    if (kTypeOfCode[code] == t) return code;
  }
  return 0;
}

int HandKindOf(PieceType t) {
  for (int k = 1; k < 8; ++k) {
    if (kTypeOfHandKind[k] == t) return k;
  }
  return 0;
}

// Inverse of SolverSquare; for example j=10 gives file (9%9)+1=1 and rank 9/9+1=2.
constexpr Square SquareOfSolver(int j) { return MakeSquare((j - 1) % 9 + 1, (j - 1) / 9 + 1); }

}  // namespace

SolverBoardResult FromSolverBoard(const signed char* bytes, int target) {
  if (bytes == nullptr) return {{}, "no board"};
  if (target != 0 && target != 1) return {{}, "target must be 0 or 1"};
  Position pos;
  for (int j = 1; j <= 81; ++j) {
    // Byte 0 is skipped, because j starts at 1.
    const int code = bytes[j];
    if (code == 0) continue;
    const int a = std::abs(code);
    // Refuses codes whose size is above 15 and the unused code 13.
    if (a > 15 || kTypeOfCode[a] == kNoPieceType)
      return {{}, "unknown piece code " + std::to_string(code)};
    const Color c = code > 0 ? kBlack : kWhite;
    const PieceType t = kTypeOfCode[a];
    if (t == kKing && pos.KingSquare(c) >= 0) return {{}, "more than one king of a side"};
    pos.Put(SquareOfSolver(j), MakePiece(c, t));
  }
  for (int c = kBlack; c <= kWhite; ++c) {
    Hand hand;
    for (int k = 1; k <= 7; ++k) {
      // Side 1's hand kind k is at byte 82+k (83 to 89), side 2's at 90+k (91 to 97).
      const int n = bytes[(c == kBlack ? 82 : 90) + k];
      const PieceType t = kTypeOfHandKind[k];
      if (n < 0 || n > Hand::Max(t)) return {{}, "bad hand count " + std::to_string(n)};
      hand.Set(t, n);
    }
    pos.SetHand(Color(c), hand);
  }
  // target 1 means side 1 (kBlack) is mated, so side 2 is given the move.
  const Color defender = target == 1 ? kBlack : kWhite;
  if (pos.KingSquare(defender) < 0) return {{}, "the king to mate is not on the board"};
  pos.SetSideToMove(Opponent(defender));
  return {pos, {}};
}

void ToSolverBoard(const Position& pos, signed char* bytes) {
  // Zeroes the whole buffer first, so the separator bytes 0, 82 and 90 stay 0.
  for (int i = 0; i < kSolverBoardSize; ++i) bytes[i] = 0;
  for (Square s = 0; s < kSquareCount; ++s) {
    const Piece p = pos.At(s);
    if (p == kNoPiece) continue;
    const int code = CodeOfType(TypeOf(p));
    bytes[SolverSquare(s)] = static_cast<signed char>(ColorOf(p) == kBlack ? code : -code);
  }
  for (int k = 1; k <= 7; ++k) {
    bytes[82 + k] = static_cast<signed char>(pos.HandOf(kBlack).Count(kTypeOfHandKind[k]));
    bytes[90 + k] = static_cast<signed char>(pos.HandOf(kWhite).Count(kTypeOfHandKind[k]));
  }
  for (int c = kBlack; c <= kWhite; ++c) {
    const Square k = pos.KingSquare(Color(c));
    // Bytes 98 and 99 get each king's square, or the byte 255 when that king is missing.
    bytes[98 + c] = static_cast<signed char>(k < 0 ? 255 : SolverSquare(k));
  }
}

SolverAnswer ToSolverAnswer(Move m) {
  SolverAnswer a;
  // A drop is sent as 100 plus its hand kind, so a pawn drop gives 101; a board move gives its
  // origin square index.
  a.from = m.IsDrop() ? 100 + HandKindOf(m.Dropped()) : SolverSquare(m.From());
  a.to = SolverSquare(m.To());
  a.promote = m.IsPromotion() ? 1 : 0;
  return a;
}

}  // namespace sorvi::tume
