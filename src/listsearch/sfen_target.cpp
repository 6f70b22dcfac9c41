#include "listsearch/sfen_target.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "model/pieces.h"

namespace sorvi {

namespace {

constexpr std::string_view kLetters = "PLNSGBRK";  // HandKind 1..8
// Side 1's kind of each letter, unpromoted and promoted (0: cannot promote).
constexpr PieceKind kPlain[] = {kind::kPawn, kind::kLance,  kind::kKnight, kind::kSilver,
                                kind::kGold, kind::kBishop, kind::kRook,   kind::kKing};

std::optional<PieceKind> KindOfLetter(char letter, bool promoted) {
  const std::size_t at = kLetters.find(static_cast<char>(std::toupper(letter)));
  if (at == std::string_view::npos) return std::nullopt;
  PieceKind k = kPlain[at];
  if (promoted) {
    if (!IsPromotable(k)) return std::nullopt;
    k = Promote(k);
  }
  const bool side2 = std::islower(static_cast<unsigned char>(letter)) != 0;
  return static_cast<PieceKind>(side2 ? k + kind::kSide2Offset : k);
}

std::optional<std::string> ReadBoard(std::string_view board, PositionTarget& t) {
  int rank = 1, file = 9;
  for (std::size_t i = 0; i < board.size(); ++i) {
    const char c = board[i];
    if (c == '/') {
      if (file != 0) return "rank " + std::to_string(rank) + " does not have nine squares";
      ++rank, file = 9;
    } else if (c >= '1' && c <= '9') {
      file -= c - '0';
    } else {
      const bool promoted = c == '+';
      if (promoted && ++i >= board.size()) return std::string("'+' without a piece");
      const std::optional<PieceKind> k = KindOfLetter(board[i], promoted);
      if (!k) return "unknown piece '" + std::string(1, board[i]) + "'";
      if (file < 1) return "rank " + std::to_string(rank) + " has more than nine squares";
      t.board[SquareIndex(file, rank)] = *k;
      --file;
    }
    if (file < 0) return "rank " + std::to_string(rank) + " has more than nine squares";
  }
  if (rank != 9 || file != 0)
    return std::string("the board does not have nine ranks of nine squares");
  return std::nullopt;
}

std::optional<std::string> ReadHands(std::string_view hands, PositionTarget& t) {
  if (hands == "-") return std::nullopt;
  int count = 0;
  for (const char c : hands) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      if (count > 18) return std::string("too many pieces in a hand");
      continue;
    }
    const std::size_t at = kLetters.find(static_cast<char>(std::toupper(c)));
    if (at == std::string_view::npos || at == 7)
      return "unknown piece in hand '" + std::string(1, c) + "'";
    Hand& hand = std::islower(static_cast<unsigned char>(c)) ? t.goteHand : t.senteHand;
    hand[at + 1] = static_cast<std::uint8_t>(hand[at + 1] + (count == 0 ? 1 : count));
    count = 0;
  }
  if (count != 0) return std::string("a count without a piece in the hands");
  return std::nullopt;
}

}  // namespace

SfenTargetResult ParseSfenTarget(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (!words.empty() && words[0] == "sfen") words.erase(words.begin());
  if (words.size() < 3 || words.size() > 4 || (words[1] != "b" && words[1] != "w")) {
    return {std::nullopt, "expected \"board side hands [move]\""};
  }
  PositionTarget t;
  if (std::optional<std::string> e = ReadBoard(words[0], t)) return {std::nullopt, *e};
  if (std::optional<std::string> e = ReadHands(words[2], t)) return {std::nullopt, *e};
  return {t, {}};
}

}  // namespace sorvi
