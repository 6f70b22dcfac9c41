/*
 * Converts between the record's Position and the 101-byte solver board, and turns a solver answer
 * into a move code. BuildSolverBoard walks the numbered piece entries, while
 * PositionFromSolverBoard draws a plain board first and then sets it up again through position
 * text.
 */
#include "matesolver/tume_board.h"

#include <algorithm>
#include <cstdlib>

namespace sorvi {
namespace {

constexpr int kSide1HandBase = 82;  // HandKind h of side 1 is byte 82 + h
constexpr int kSide2HandBase = 90;
constexpr int kSide1King = 98;
constexpr int kSide2King = 99;
constexpr signed char kNoKing = static_cast<signed char>(255);

// Solver code by base kind 1..14 (歩 と 香 成香 桂 成桂 銀 成銀 金 角 馬 飛 竜 玉).
constexpr std::array<int, 15> kSolverCode = {0, 1, 9, 2, 10, 3, 11, 4, 12, 5, 6, 14, 7, 15, 8};

PieceKind KindOfSolverCode(int code) {
  // Reverse lookup by absolute value, with the sign giving the owner. For example, -7 becomes side
  // 2's 飛 (12 plus kSide2Offset). Codes that are not in the table, such as 0 and 13, give 0.
  const int a = std::abs(code);
  for (int k = 1; k <= kind::kKing; ++k) {
    if (kSolverCode[k] == a) {
      return static_cast<PieceKind>(code < 0 ? k + kind::kSide2Offset : k);
    }
  }
  return 0;
}

// File and rank digits of square j (1..81).
std::string SquareDigits(int j) {
  // Square j is (rank - 1) * 9 + file, so j 23 gives file 5, rank 3, written "53".
  return {static_cast<char>('0' + (j - 1) % 9 + 1), static_cast<char>('0' + (j - 1) / 9 + 1)};
}

}  // namespace

SolverBoard BuildSolverBoard(const Position& pos) {
  SolverBoard b{};
  b[kSide1King] = kNoKing;
  b[kSide2King] = kNoKing;
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = pos.pieces[e];
    if (!pe.active || !IsValidKind(pe.kind)) continue;
    // Board pieces whose rank is outside 1..9 are skipped, as are hand pieces outside pawn..rook;
    // every other location adds nothing.
    if (pe.OnBoard() && pe.rank >= 1 && pe.rank <= 9) {
      const int j = SolverSquareOf(pe.location, pe.rank);
      const int code = kSolverCode[BaseKind(pe.kind)];
      b[j] = static_cast<signed char>(OwnerOf(pe.kind) == 1 ? code : -code);
      if (pe.kind == kind::kKing) b[kSide1King] = static_cast<signed char>(j);
      if (pe.kind == kind::kKing + kind::kSide2Offset) b[kSide2King] = static_cast<signed char>(j);
    } else if ((pe.location == location::kSide1Hand || pe.location == location::kSide2Hand) &&
               pe.rank >= hand::kPawn && pe.rank <= hand::kRook) {
      const int base = pe.location == location::kSide1Hand ? kSide1HandBase : kSide2HandBase;
      // Hand counts sit at base + HandKind; for example, side 2's gold (HandKind 5) is counted at
      // byte 95.
      ++b[base + pe.rank];
    }
  }
  return b;
}

Position PositionFromSolverBoard(const SolverBoard& board) {
  Position drawn;
  for (int j = 1; j <= 81; ++j) {
    drawn.board[SquareIndex((j - 1) % 9 + 1, (j - 1) / 9 + 1)] = KindOfSolverCode(board[j]);
  }
  for (int h = hand::kPawn; h <= hand::kRook; ++h) {
    // Negative hand bytes are clamped to 0.
    drawn.senteHand[h] = static_cast<std::uint8_t>(std::max(0, int(board[kSide1HandBase + h])));
    drawn.goteHand[h] = static_cast<std::uint8_t>(std::max(0, int(board[kSide2HandBase + h])));
  }
  // The position text hands out the 40 numbered pieces the way every other reader does.
  Position pos;
  // The prefix of the position text is only spaces; the body carries the drawn board and hands.
  pos.SetUpFromPositionText(std::string(kPositionTextPrefix, ' ') + drawn.PositionTextBody());
  return pos;
}

int CountTargetKings(const Position& pos, int target) {
  const PieceKind king = target == kTargetSide1 ? kind::kKing : kind::kKing + kind::kSide2Offset;
  int n = 0;
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = pos.pieces[e];
    if (pe.active && pe.kind == king && pe.OnBoard()) ++n;
  }
  return n;
}

std::optional<std::string> DecodeSolverMove(int from, int to, int promote) {
  const bool drop = from > 100;
  // A from above 100 is a drop of HandKind from - 100: from 105 to 23 gives "0553 ". Any promote
  // value other than 1 writes a space.
  if (to < 1 || to > 81 || (drop ? from > 100 + hand::kRook : from < 1 || from > 81)) {
    return std::nullopt;
  }
  std::string code = drop ? "0" + std::to_string(from - 100) : SquareDigits(from);
  code += SquareDigits(to);
  code += promote == 1 ? '+' : ' ';
  return code;
}

}  // namespace sorvi
