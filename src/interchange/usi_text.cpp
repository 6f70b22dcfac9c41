/*
 * Turns game records into the USI text other shogi programs read. PieceText and HandText give the
 * letters for board pieces and hand counts, and Sfen walks the board rank by rank with them.
 * UsiPositionCommand builds the handicap's start position, writes its SFEN and then appends the
 * record's moves in USI form. UsiCurrentPosition writes the SFEN of the record's own position
 * instead, so it needs no move list.
 */
#include "interchange/usi_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sorvi {

namespace {

// Letters by HandKind 1..7 and by base PieceKind 1..14 ('+' prefix for promoted kinds).
constexpr std::array<char, 9> kHandLetter{'?', 'P', 'L', 'N', 'S', 'G', 'B', 'R', 'K'};
constexpr std::array<const char*, 15> kPieceText{"?",  "P", "+P", "L",  "+L", "N",  "+N", "S",
                                                 "+S", "G", "B",  "+B", "R",  "+R", "K"};

// Rank 1 gives 'a' and rank 9 gives 'i'.
char RankLetter(int rank) { return static_cast<char>('a' + rank - 1); }

std::string PieceText(PieceKind k) {
  std::string text = kPieceText[BaseKind(k)];
  // Only the letters of the second owner's pieces become lower case; the '+' is untouched, so a
  // promoted pawn gives "+p".
  if (OwnerOf(k) == 2) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string HandText(const std::array<std::uint8_t, 9>& hand, bool upper) {
  std::string text;
  for (HandKind h : {hand::kRook, hand::kBishop, hand::kGold, hand::kSilver, hand::kKnight,
                     hand::kLance, hand::kPawn}) {
    if (hand[h] == 0) continue;
    // The count is written only above one: two pawns give "2P", one rook gives just "R".
    if (hand[h] > 1) text += std::to_string(hand[h]);
    const char letter = kHandLetter[h];
    text += upper ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return text;
}

}  // namespace

std::string UsiMove(const MoveRecord& move) {
  std::string text;
  if (move.IsDrop()) {
    // For a drop, fromRank holds the hand kind, so kind 1 gives "P*"; a value past the table gives
    // '?'.
    text += move.fromRank < kHandLetter.size() ? kHandLetter[move.fromRank] : '?';
    text += '*';
  } else {
    text += static_cast<char>('0' + move.fromFile);
    text += RankLetter(move.fromRank);
  }
  text += static_cast<char>('0' + move.toFile);
  text += RankLetter(move.toRank);
  if (move.promote != 0) text += '+';
  return text;
}

std::string Sfen(const Position& pos, Side toMove, int moveNumber) {
  std::string text;
  for (int rank = 1; rank <= 9; ++rank) {
    if (rank > 1) text += '/';
    int empty = 0;
    // Files run from 9 down to 1, and empty squares are counted into one digit. A rank holding
    // only a king on file 5 gives "4K4".
    for (int file = 9; file >= 1; --file) {
      const PieceKind k = pos.At(file, rank);
      if (!IsValidKind(k)) {
        ++empty;
        continue;
      }
      if (empty > 0) text += std::to_string(empty);
      empty = 0;
      text += PieceText(k);
    }
    if (empty > 0) text += std::to_string(empty);
  }
  // Side 1 gives " b "; any other value gives " w ".
  text += toMove == 1 ? " b " : " w ";
  const std::string hands = HandText(pos.senteHand, true) + HandText(pos.goteHand, false);
  // With both hands empty the hand field is "-".
  text += hands.empty() ? "-" : hands;
  text += ' ' + std::to_string(moveNumber);
  return text;
}

std::string StartSfen(char handicap) {
  Position start;
  start.SetUpStandard(handicap);
  start.RebuildBoard();
  return Sfen(start, SideOfMove(1, 0, handicap), 1);
}

std::string UsiPositionCommand(const TKifData& game, int upTo) {
  Position start;
  start.SetUpStandard(game.handicap);
  start.RebuildBoard();
  std::string text = "position sfen " + Sfen(start, game.SideOfMove(1), 1);
  // A negative upTo takes every move, and a larger one is clipped to moveCount. With upTo 0 the
  // command has no "moves" part.
  const int count = upTo < 0 ? game.moveCount : std::min<int>(upTo, game.moveCount);
  if (count > 0) text += " moves";
  for (int n = 1; n <= count; ++n) {
    text += ' ';
    text += UsiMove(game.moves[static_cast<std::size_t>(n)]);
  }
  return text;
}

std::string UsiCurrentPosition(const TKifData& game) {
  // The SFEN move number is the next move: with move 0 on display it is 1.
  const int next = game.currentMove + 1;
  return "position sfen " + Sfen(game.pos, game.SideOfMove(next), next);
}

}  // namespace sorvi
