// Value types of the mate engine: colours, pieces, squares, moves.
#pragma once

#include <array>
#include <cstdint>

namespace sorvi::tume {

enum Color : std::uint8_t { kBlack = 0, kWhite = 1 };
constexpr Color Opponent(Color c) { return Color(c ^ 1); }

// Unpromoted kinds first so that promoting adds kPromoted; gold and king do not promote.
enum PieceType : std::uint8_t {
  kNoPieceType = 0,
  kPawn = 1,
  kLance,
  kKnight,
  kSilver,
  kBishop,
  kRook,
  kGold,
  kKing,
  kProPawn,
  kProLance,
  kProKnight,
  kProSilver,
  kHorse,
  kDragon,
  kPieceTypeCount
};
constexpr std::uint8_t kPromoted = 8;

constexpr bool CanPromote(PieceType t) { return t >= kPawn && t <= kRook; }
constexpr bool IsPromoted(PieceType t) { return t >= kProPawn; }
constexpr PieceType PromoteType(PieceType t) { return PieceType(t + kPromoted); }
// The kind a piece becomes in the hand of whoever takes it.
constexpr PieceType HandType(PieceType t) { return IsPromoted(t) ? PieceType(t - kPromoted) : t; }

// A piece on the board: type in the low four bits, colour in bit 4; 0 is an empty square.
enum Piece : std::uint8_t { kNoPiece = 0 };
constexpr Piece MakePiece(Color c, PieceType t) { return Piece((c << 4) | t); }
constexpr PieceType TypeOf(Piece p) { return PieceType(p & 15); }
constexpr Color ColorOf(Piece p) { return Color(p >> 4); }
constexpr int kPieceCodeCount = 32;

// Squares 0..80: (file - 1) * 9 + (rank - 1). Black moves toward rank 1.
using Square = int;
constexpr int kSquareCount = 81;
constexpr Square MakeSquare(int file, int rank) { return (file - 1) * 9 + (rank - 1); }
constexpr int FileOf(Square s) { return s / 9 + 1; }
constexpr int RankOf(Square s) { return s % 9 + 1; }
// Rank counted from the given side's far edge: 1 is the last rank that side moves to.
constexpr int RelativeRank(Color c, Square s) { return c == kBlack ? RankOf(s) : 10 - RankOf(s); }
constexpr bool InPromotionZone(Color c, Square s) { return RelativeRank(c, s) <= 3; }

// The piece would have no further move on this square, so it may not stay unpromoted there.
constexpr bool IsDeadSquare(Color c, PieceType t, Square s) {
  const int r = RelativeRank(c, s);
  return ((t == kPawn || t == kLance) && r == 1) || (t == kKnight && r <= 2);
}

// A move in 16 bits: destination, then origin or the dropped type, a drop flag and a
// promotion flag.
class Move {
 public:
  constexpr Move() = default;
  static constexpr Move Board(Square from, Square to, bool promote) {
    return Move(std::uint16_t(to | (from << 7) | (promote ? kPromoteBit : 0)));
  }
  static constexpr Move Drop(PieceType t, Square to) {
    return Move(std::uint16_t(to | (t << 7) | kDropBit));
  }
  constexpr Square To() const { return bits_ & 127; }
  constexpr Square From() const { return (bits_ >> 7) & 127; }
  constexpr PieceType Dropped() const { return PieceType((bits_ >> 7) & 127); }
  constexpr bool IsDrop() const { return bits_ & kDropBit; }
  constexpr bool IsPromotion() const { return bits_ & kPromoteBit; }
  constexpr bool IsNone() const { return bits_ == 0; }
  constexpr std::uint16_t Raw() const { return bits_; }
  constexpr bool operator==(const Move&) const = default;

 private:
  static constexpr std::uint16_t kDropBit = 1 << 14;
  static constexpr std::uint16_t kPromoteBit = 1 << 15;
  constexpr explicit Move(std::uint16_t bits) : bits_(bits) {}
  std::uint16_t bits_ = 0;
};
static_assert(sizeof(Move) == 2);

// Enough for every legal move of any shogi position (the known maximum is 593).
constexpr int kMaxMoves = 600;
struct MoveList {
  std::array<Move, kMaxMoves> moves;
  int size = 0;
  void Add(Move m) { moves[size++] = m; }
  const Move* begin() const { return moves.data(); }
  const Move* end() const { return moves.data() + size; }
  bool empty() const { return size == 0; }
};

}  // namespace sorvi::tume
