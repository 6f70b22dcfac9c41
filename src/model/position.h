// The piece table of a position and the board and hands derived from it.
//
// The 40 physical pieces keep their numbers for the whole game; entry 0 is scratch.
// Standard numbering: 1 玉 5九, 2-3 金 6九 4九, 4-5 銀 7九 3九, 6-7 桂 8九 2九,
// 8-9 香 9九 1九, 10 角 8八, 11 飛 2八, 12-20 歩 9七..1七; entry k + 20 is entry k
// turned half round for side 2.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/pieces.h"

namespace sorvi {

inline constexpr int kPieceCount = 40;

struct PieceEntry {
  std::uint8_t active = 0;    // 1 = takes part in this game
  PieceKind kind = 0;         // including owner and promotion
  std::uint8_t location = 0;  // 0 side-1 hand, 1..9 board file, 10 side-2 hand, 20 box
  std::uint8_t rank = 0;      // board rank, or HandKind in a hand or the box
  std::uint8_t image = 0;     // bitmap index used by the board view
  std::int32_t x = 0, y = 0;  // drawing position used by the board view

  bool OnBoard() const { return location >= 1 && location <= 9; }
  bool SameContent(const PieceEntry& o) const {
    return active == o.active && kind == o.kind && location == o.location && rank == o.rank;
  }
};

// Length of a position text after its 32-character prefix: 81 piece chars,
// 81 owner chars and 16 hand-count chars.
inline constexpr std::size_t kPositionTextPrefix = 32;
inline constexpr std::size_t kPositionTextBody = 81 + 81 + 16;

struct Position {
  std::array<PieceEntry, kPieceCount + 1> pieces{};
  std::array<PieceKind, 82> board{};           // by SquareIndex, [0] unused
  // The entry standing on each square (0 = empty), by SquareIndex, so that a move finds
  // its piece without a search; derived from `pieces` like `board`.
  std::array<std::uint8_t, 82> squareEntry{};
  std::array<std::uint8_t, 9> senteHand{};     // by HandKind, [0] unused
  std::array<std::uint8_t, 9> goteHand{};

  PieceKind At(int file, int rank) const {
    return IsSquare(file, rank) ? board[SquareIndex(file, rank)] : PieceKind{0};
  }
  const std::array<std::uint8_t, 9>& HandOf(Side s) const { return s == 1 ? senteHand : goteHand; }
  int EntryAt(int file, int rank) const {
    return IsSquare(file, rank) ? squareEntry[SquareIndex(file, rank)] : 0;
  }

  // Derives board, squareEntry and the hands from the piece table.
  void RebuildBoard();
  // Start position of a handicap code ('0' 平手 … 'B'); an unknown code removes nothing.
  void SetUpStandard(char handicapCode);
  // Both kings on the board, the other 38 pieces in the piece box.
  void SetUpForEditing();
  // Builds the position from a position text (prefix ignored). Returns false and leaves
  // the position untouched when the text is too short. Unknown characters read as empty.
  bool SetUpFromPositionText(std::string_view text);
  // The 178 characters after the prefix: piece chars, owner chars, hand counts.
  std::string PositionTextBody() const;
};

}  // namespace sorvi
