/*
 * Converts between SFEN text and Position, and between moves and USI text. ParseSfen splits the
 * text into fields and fills one Position in a fixed order: board, side to move, hands, then
 * material checks on the finished position. The first step that fails returns its message and no
 * position. ToSfen writes board, side and hands back with the same letter table and always ends
 * with move number 1. ParseUsi does no coordinate parsing: it generates the legal moves and
 * compares each one's ToUsi text, so reading and writing share one spelling.
 */
#include "tume01/sfen.h"

#include <cctype>
#include <vector>

#include "tume01/movegen.h"

namespace sorvi::tume {
namespace {

// Index 0 is a space, so a find result of 0 counts as no piece; the index is the PieceType value,
// so promoted types must go through HandType before indexing.
constexpr std::string_view kLetters = " PLNSBRGK";  // indexed by unpromoted PieceType

PieceType TypeOfLetter(char c) {
  // Case is folded here and colour is decided by the caller from the original case; for example
  // 'r' becomes 'R', found at index 6, which is kRook.
  const auto i = kLetters.find(char(std::toupper(static_cast<unsigned char>(c))));
  return (i == std::string_view::npos || i == 0) ? kNoPieceType : PieceType(i);
}

// Runs of whitespace of any length separate fields, and leading or trailing space produces no
// empty field.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

// Walks rank 1 to 9, each from file 9 down to 1, the order ToSfen writes. file is the next free
// file and reaches 0 on a full rank; for example "4k4" gives 9-4=5, a king on file 5, then file 4,
// then 4-4=0.
std::string ParseBoard(std::string_view board, Position& pos) {
  int rank = 1;
  int file = 9;
  bool promoted = false;
  for (char c : board) {
    if (c == '/') {
      // A '/' is accepted only when the rank is exactly full and no '+' is still waiting for its
      // letter.
      if (file != 0 || promoted) return "rank " + std::to_string(rank) + " does not have 9 squares";
      if (++rank > 9) return "more than 9 ranks";
      file = 9;
    } else if (c >= '1' && c <= '9' && !promoted) {
      file -= c - '0';
      if (file < 0) return "rank " + std::to_string(rank) + " has more than 9 squares";
    } else if (c == '+' && !promoted) {
      promoted = true;
    } else {
      PieceType t = TypeOfLetter(c);
      if (t == kNoPieceType) return std::string("unknown piece letter '") + c + "'";
      if (promoted && !CanPromote(t)) return std::string("piece '") + c + "' cannot be promoted";
      if (file < 1) return "rank " + std::to_string(rank) + " has more than 9 squares";
      if (promoted) t = PromoteType(t);
      const Color color = std::isupper(static_cast<unsigned char>(c)) ? kBlack : kWhite;
      // Relies on Put having recorded the first king's square, so KingSquare is no longer -1.
      if (t == kKing && pos.KingSquare(color) >= 0) return "more than one king of a side";
      pos.Put(MakeSquare(file, rank), MakePiece(color, t));
      promoted = false;
      --file;
    }
  }
  // The last rank has no trailing '/', so a complete board ends with rank 9 and file 0.
  if (rank != 9 || file != 0 || promoted) return "the board does not have 9 ranks of 9 squares";
  return {};
}

// A letter may carry a decimal count in front of it, and no count means one. Counts add to what
// the side already holds, so "P2P" gives 3 pawns, each total capped at Hand::Max.
std::string ParseHands(std::string_view hands, Position& pos) {
  if (hands == "-") return {};
  int count = 0;
  for (char c : hands) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      // Checked while the digits accumulate, so a long digit run cannot overflow the int.
      if (count > 18) return "a hand count above 18";
      continue;
    }
    const PieceType t = TypeOfLetter(c);
    if (t == kNoPieceType || t == kKing) return std::string("unknown hand piece '") + c + "'";
    const Color color = std::isupper(static_cast<unsigned char>(c)) ? kBlack : kWhite;
    Hand h = pos.HandOf(color);
    const int n = h.Count(t) + (count == 0 ? 1 : count);
    if (n > Hand::Max(t)) return std::string("too many pieces '") + c + "' in hand";
    h.Set(t, n);
    pos.SetHand(color, h);
    count = 0;
  }
  return count == 0 ? std::string() : "hand ends with a number";
}

// Runs after the hands are filled, since CountOf counts the hands too; kSetCount and kName are
// indexed by PieceType values 1 to 8.
std::string CheckMaterial(const Position& pos) {
  constexpr int kSetCount[] = {0, 18, 4, 4, 4, 2, 2, 4, 2};
  constexpr const char* kName[] = {"",        "pawns", "lances", "knights", "silvers",
                                   "bishops", "rooks", "golds",  "kings"};
  for (int t = kPawn; t <= kKing; ++t) {
    if (pos.CountOf(PieceType(t)) > kSetCount[t])
      return std::string("more ") + kName[t] + " than a set holds";
  }
  for (Square s = 0; s < kSquareCount; ++s) {
    const Piece p = pos.At(s);
    // IsDeadSquare only covers unpromoted pawns, lances and knights, so promoted pieces always
    // pass.
    if (p != kNoPiece && IsDeadSquare(ColorOf(p), TypeOf(p), s)) {
      return "an unpromoted piece on a square it can never leave";
    }
  }
  for (int c = kBlack; c <= kWhite; ++c) {
    for (int f = 1; f <= 9; ++f) {
      int pawns = 0;
      // Only unpromoted pawns of colour c are counted, because the whole Piece value is compared.
      for (int r = 1; r <= 9; ++r) pawns += pos.At(MakeSquare(f, r)) == MakePiece(Color(c), kPawn);
      if (pawns > 1) return "two unpromoted pawns of a side on one file";
    }
  }
  return {};
}

// Ranks 1 to 9 are written as the letters 'a' to 'i' in USI.
char SquareLetterRank(Square s) { return char('a' + RankOf(s) - 1); }

}  // namespace

SfenResult ParseSfen(std::string_view text) {
  auto fields = SplitFields(text);
  if (!fields.empty() && fields[0] == "sfen") fields.erase(fields.begin());
  // The optional fourth field, the move number, is accepted but never read.
  if (fields.size() < 3 || fields.size() > 4)
    return {{}, "expected: board side hands [move number]"};
  Position pos;
  if (std::string e = ParseBoard(fields[0], pos); !e.empty()) return {{}, "board: " + e};
  if (fields[1] != "b" && fields[1] != "w") return {{}, "side to move must be 'b' or 'w'"};
  pos.SetSideToMove(fields[1] == "b" ? kBlack : kWhite);
  if (std::string e = ParseHands(fields[2], pos); !e.empty()) return {{}, "hands: " + e};
  if (std::string e = CheckMaterial(pos); !e.empty()) return {{}, e};
  return {pos, {}};
}

std::string ToSfen(const Position& pos) {
  std::string out;
  for (int rank = 1; rank <= 9; ++rank) {
    int empty = 0;
    for (int file = 9; file >= 1; --file) {
      const Piece p = pos.At(MakeSquare(file, rank));
      if (p == kNoPiece) {
        ++empty;
        continue;
      }
      // Empty squares are run-length counted. A rank has at most 9, so one digit is always enough.
      if (empty) out += char('0' + empty);
      empty = 0;
      PieceType t = TypeOf(p);
      if (IsPromoted(t)) out += '+';
      // A promoted piece is written as '+' and its unpromoted letter; for example kHorse becomes
      // "+B".
      const char letter = kLetters[HandType(t)];
      out += ColorOf(p) == kBlack ? letter : char(std::tolower(letter));
    }
    if (empty) out += char('0' + empty);
    if (rank < 9) out += '/';
  }
  out += pos.SideToMove() == kBlack ? " b " : " w ";
  std::string hands;
  // Black's hand comes first, then white's, each from rook down to pawn; a count of 1 gets no
  // digit.
  constexpr PieceType kOrder[] = {kRook, kBishop, kGold, kSilver, kKnight, kLance, kPawn};
  for (int c = kBlack; c <= kWhite; ++c) {
    for (PieceType t : kOrder) {
      const int n = pos.HandOf(Color(c)).Count(t);
      if (n == 0) continue;
      if (n > 1) hands += std::to_string(n);
      hands += c == kBlack ? kLetters[t] : char(std::tolower(kLetters[t]));
    }
  }
  out += hands.empty() ? "-" : hands;
  return out + " 1";
}

std::string ToUsi(Move m) {
  std::string out;
  if (m.IsDrop()) {
    // The drop letter is always upper case, whichever side drops.
    out += kLetters[m.Dropped()];
    out += '*';
  } else {
    out += char('0' + FileOf(m.From()));
    out += SquareLetterRank(m.From());
  }
  out += char('0' + FileOf(m.To()));
  out += SquareLetterRank(m.To());
  if (m.IsPromotion()) out += '+';
  return out;
}

std::optional<Move> ParseUsi(Position& pos, std::string_view text) {
  MoveList legal;
  GenerateLegal(pos, legal);
  for (Move m : legal) {
    if (ToUsi(m) == text) return m;
  }
  return std::nullopt;
}

}  // namespace sorvi::tume
