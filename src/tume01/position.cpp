#include "tume01/position.h"

#include "tume01/geometry.h"

namespace sorvi::tume {
namespace {

constexpr std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Zobrist {
  std::uint64_t piece[kPieceCodeCount][kSquareCount];
  std::uint64_t whiteToMove;
};

constexpr Zobrist MakeZobrist() {
  Zobrist z{};
  std::uint64_t state = 20240601;
  for (auto& row : z.piece) {
    for (auto& v : row) v = SplitMix(state);
  }
  // Bit 0 is kept for the side to move so a key never equals one of the other side.
  for (auto& row : z.piece) {
    for (auto& v : row) v &= ~1ull;
  }
  z.whiteToMove = 1;
  return z;
}

constexpr Zobrist kZobrist = MakeZobrist();

}  // namespace

void Position::Clear() {
  board_.fill(kNoPiece);
  hands_.fill(Hand());
  kingSquare_ = {-1, -1};
  sideToMove_ = kBlack;
  key_ = 0;
}

void Position::Put(Square s, Piece p) {
  if (board_[s] != kNoPiece) {
    key_ ^= kZobrist.piece[board_[s]][s];
    if (TypeOf(board_[s]) == kKing) kingSquare_[ColorOf(board_[s])] = -1;
  }
  board_[s] = p;
  if (p != kNoPiece) {
    key_ ^= kZobrist.piece[p][s];
    if (TypeOf(p) == kKing) kingSquare_[ColorOf(p)] = s;
  }
}

void Position::SetSideToMove(Color c) {
  if (c != sideToMove_) key_ ^= kZobrist.whiteToMove;
  sideToMove_ = c;
}

Piece Position::DoMove(Move m) {
  const Color us = sideToMove_;
  const Square to = m.To();
  Piece captured = kNoPiece;
  if (m.IsDrop()) {
    const Piece p = MakePiece(us, m.Dropped());
    hands_[us].Remove(m.Dropped());
    board_[to] = p;
    key_ ^= kZobrist.piece[p][to];
  } else {
    const Square from = m.From();
    const Piece p = board_[from];
    const Piece moved = m.IsPromotion() ? Piece(p + kPromoted) : p;
    captured = board_[to];
    if (captured != kNoPiece) {
      key_ ^= kZobrist.piece[captured][to];
      if (TypeOf(captured) == kKing) {
        kingSquare_[ColorOf(captured)] = -1;
      } else {
        hands_[us].Add(HandType(TypeOf(captured)));
      }
    }
    key_ ^= kZobrist.piece[p][from] ^ kZobrist.piece[moved][to];
    board_[from] = kNoPiece;
    board_[to] = moved;
    if (TypeOf(p) == kKing) kingSquare_[us] = to;
  }
  sideToMove_ = Opponent(us);
  key_ ^= kZobrist.whiteToMove;
  return captured;
}

void Position::UndoMove(Move m, Piece captured) {
  const Color us = Opponent(sideToMove_);
  const Square to = m.To();
  sideToMove_ = us;
  key_ ^= kZobrist.whiteToMove;
  if (m.IsDrop()) {
    key_ ^= kZobrist.piece[board_[to]][to];
    board_[to] = kNoPiece;
    hands_[us].Add(m.Dropped());
    return;
  }
  const Square from = m.From();
  const Piece moved = board_[to];
  const Piece p = m.IsPromotion() ? Piece(moved - kPromoted) : moved;
  key_ ^= kZobrist.piece[p][from] ^ kZobrist.piece[moved][to];
  board_[from] = p;
  board_[to] = captured;
  if (TypeOf(p) == kKing) kingSquare_[us] = from;
  if (captured != kNoPiece) {
    key_ ^= kZobrist.piece[captured][to];
    if (TypeOf(captured) == kKing) {
      kingSquare_[ColorOf(captured)] = to;
    } else {
      hands_[us].Remove(HandType(TypeOf(captured)));
    }
  }
}

bool Position::IsAttacked(Square s, Color by) const {
  Square sq;
  return AttackersOf(s, by, &sq, 1) != 0;
}

int Position::AttackersOf(Square s, Color by, Square* out, int max) const {
  int n = 0;
  for (int d = 0; d < kDirectionCount; ++d) {
    const std::uint8_t toward = std::uint8_t(1 << Reverse(d));
    Square t = kGeometry.neighbor[s][d];
    if (t < 0) continue;
    Piece p = board_[t];
    if (p != kNoPiece) {
      if (ColorOf(p) == by && ((kPieceMoves.step[p] | kPieceMoves.slide[p]) & toward)) {
        out[n++] = t;
        if (n == max) return n;
      }
      continue;
    }
    for (t = kGeometry.neighbor[t][d]; t >= 0; t = kGeometry.neighbor[t][d]) {
      p = board_[t];
      if (p == kNoPiece) continue;
      if (ColorOf(p) == by && (kPieceMoves.slide[p] & toward)) {
        out[n++] = t;
        if (n == max) return n;
      }
      break;
    }
  }
  const Piece knight = MakePiece(by, kKnight);
  for (int i = 0; i < 2; ++i) {
    const Square t = kGeometry.knight[Opponent(by)][s][i];
    if (t >= 0 && board_[t] == knight) {
      out[n++] = t;
      if (n == max) return n;
    }
  }
  return n;
}

bool Position::HasUnpromotedPawnOnFile(Color c, int file) const {
  const Piece pawn = MakePiece(c, kPawn);
  for (int r = 1; r <= 9; ++r) {
    if (board_[MakeSquare(file, r)] == pawn) return true;
  }
  return false;
}

int Position::CountOf(PieceType handType) const {
  int n = handType == kKing ? 0 : hands_[kBlack].Count(handType) + hands_[kWhite].Count(handType);
  for (Piece p : board_) {
    if (p != kNoPiece && HandType(TypeOf(p)) == handType) ++n;
  }
  return n;
}

}  // namespace sorvi::tume
